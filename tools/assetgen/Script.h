// Line-oriented text sources of assetgen: commands with positional words and key=value options,
// blocks of raw lines closed by "end", ';' comments, and errors that name the file and line.
#pragma once

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace assetgen {

// A fault in a source file: the message carries "file:line: what".
class SourceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One command line: its words (quoted strings keep their spaces) and its key=value options.
struct Command {
    std::string file;
    int line = 0;
    std::vector<std::string> words;
    std::map<std::string, std::string> options;

    [[noreturn]] void Fail(const std::string& what) const;
    const std::string& Word(size_t i) const;  // fails when missing
    int Int(size_t i) const;
    double Number(size_t i) const;
    bool Has(const std::string& key) const { return options.count(key) != 0; }
    std::string Option(const std::string& key, const std::string& fallback) const;
    double NumberOption(const std::string& key, double fallback) const;
    // "a:b" gives {a, b}; "a" gives {a, a}.
    std::pair<double, double> RangeOption(const std::string& key, double fallback) const;
    // Fails on any option not in the list, so a misspelt key is an error and not silently ignored.
    void AllowOptions(std::initializer_list<const char*> keys) const;
};

double ParseNumber(const std::string& text, const std::string& where);

// Reads a source file, following "include NAME" lines (relative to the including file).
class Script {
public:
    static Script FromFile(const std::string& path);
    static Script FromText(const std::string& text, const std::string& name);

    // The next command, or nothing at the end. Blank and comment lines are skipped.
    std::optional<Command> Next();
    // Raw lines up to a line that reads "end" (trimmed); the lines keep their leading spaces stripped
    // only by `indent` removal: the common leading whitespace of the block is dropped.
    std::vector<std::string> Block(const Command& opener);

private:
    struct Line {
        std::string file;
        int number;
        std::string text;
    };
    void Load(const std::string& path, int depth);
    void LoadText(const std::string& text, const std::string& name, const std::string& dir, int depth);
    std::vector<Line> lines_;
    size_t pos_ = 0;
};

std::string DirectoryOf(const std::string& path);
std::string ReadFile(const std::string& path);  // throws SourceError when unreadable

}  // namespace assetgen
