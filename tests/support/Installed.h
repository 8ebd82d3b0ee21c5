// Puts a stand-in where the game code finds a facade, and the old one back when it goes.
#pragma once

namespace game_test {

template <class T>
class Installed {
public:
    Installed(T*& slot, T* standIn) : slot_(slot), old_(slot) { slot = standIn; }
    ~Installed() { slot_ = old_; }
    Installed(const Installed&) = delete;
    Installed& operator=(const Installed&) = delete;

private:
    T*& slot_;
    T* old_;
};

}  // namespace game_test
