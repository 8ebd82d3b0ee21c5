#include "tools/assetgen/Script.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::vector<std::string> SplitWords(const std::string& text, const std::string& where) {
    std::vector<std::string> words;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ' || text[i] == '\t' || text[i] == '\r') {
            ++i;
            continue;
        }
        std::string w;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != '\r') {
            if (text[i] == '"') {
                size_t close = text.find('"', i + 1);
                if (close == std::string::npos) throw SourceError(where + ": unclosed quote");
                w += text.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                w += text[i++];
            }
        }
        words.push_back(w);
    }
    return words;
}

}  // namespace

void Command::Fail(const std::string& what) const {
    throw SourceError(file + ":" + std::to_string(line) + ": " + what);
}

const std::string& Command::Word(size_t i) const {
    if (i >= words.size()) Fail("'" + (words.empty() ? std::string() : words[0]) + "' needs more values");
    return words[i];
}

double ParseNumber(const std::string& text, const std::string& where) {
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || errno != 0)
        throw SourceError(where + ": '" + text + "' is not a number");
    return v;
}

int Command::Int(size_t i) const {
    double v = Number(i);
    if (v != static_cast<int>(v)) Fail("'" + Word(i) + "' is not a whole number");
    return static_cast<int>(v);
}

double Command::Number(size_t i) const { return ParseNumber(Word(i), file + ":" + std::to_string(line)); }

std::string Command::Option(const std::string& key, const std::string& fallback) const {
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

double Command::NumberOption(const std::string& key, double fallback) const {
    auto it = options.find(key);
    if (it == options.end()) return fallback;
    return ParseNumber(it->second, file + ":" + std::to_string(line) + ": " + key);
}

std::pair<double, double> Command::RangeOption(const std::string& key, double fallback) const {
    auto it = options.find(key);
    if (it == options.end()) return {fallback, fallback};
    std::string where = file + ":" + std::to_string(line) + ": " + key;
    size_t colon = it->second.find(':');
    if (colon == std::string::npos) {
        double v = ParseNumber(it->second, where);
        return {v, v};
    }
    return {ParseNumber(it->second.substr(0, colon), where), ParseNumber(it->second.substr(colon + 1), where)};
}

void Command::AllowOptions(std::initializer_list<const char*> keys) const {
    for (const auto& [k, v] : options) {
        if (std::none_of(keys.begin(), keys.end(), [&](const char* a) { return k == a; }))
            Fail("unknown option '" + k + "' for '" + words[0] + "'");
    }
}

std::string DirectoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash);
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SourceError("cannot read " + path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Script Script::FromFile(const std::string& path) {
    Script s;
    s.Load(path, 0);
    return s;
}

Script Script::FromText(const std::string& text, const std::string& name) {
    Script s;
    s.LoadText(text, name, ".", 0);
    return s;
}

void Script::Load(const std::string& path, int depth) { LoadText(ReadFile(path), path, DirectoryOf(path), depth); }

void Script::LoadText(const std::string& text, const std::string& name, const std::string& dir, int depth) {
    if (depth > 8) throw SourceError(name + ": includes nest too deep");
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = Trim(line);
        if (t.rfind("include ", 0) == 0) {
            std::string target = Trim(t.substr(8));
            Load(dir + "/" + target, depth + 1);
            continue;
        }
        lines_.push_back({name, number, line});
    }
}

std::optional<Command> Script::Next() {
    while (pos_ < lines_.size()) {
        const Line& l = lines_[pos_++];
        std::string t = Trim(l.text);
        if (t.empty() || t[0] == ';') continue;
        Command c;
        c.file = l.file;
        c.line = l.number;
        std::string where = l.file + ":" + std::to_string(l.number);
        for (std::string& w : SplitWords(t, where)) {
            size_t eq = w.find('=');
            if (eq != std::string::npos && eq > 0 && !c.words.empty()) c.options[w.substr(0, eq)] = w.substr(eq + 1);
            else c.words.push_back(w);
        }
        if (c.words.empty()) c.Fail("a line with options but no command");
        return c;
    }
    return std::nullopt;
}

std::vector<std::string> Script::Block(const Command& opener) {
    std::vector<std::string> out;
    while (pos_ < lines_.size()) {
        const Line& l = lines_[pos_++];
        std::string t = Trim(l.text);
        if (t == "end") {
            size_t indent = std::string::npos;
            for (const std::string& s : out) {
                size_t b = s.find_first_not_of(" \t");
                if (b != std::string::npos) indent = std::min(indent, b);
            }
            if (indent == std::string::npos) indent = 0;
            for (std::string& s : out) {
                s = s.size() > indent ? s.substr(indent) : std::string();
                while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
            }
            return out;
        }
        out.push_back(l.text);
    }
    opener.Fail("'" + opener.words[0] + "' block has no 'end'");
}

}  // namespace assetgen
