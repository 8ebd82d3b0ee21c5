#include "tools/assetgen/Stage.h"

#include <map>

namespace assetgen {

Stage RunStageScript(Script& script) {
  Stage st;
  struct Entry {
    int value, top;
  };
  std::map<char, Entry> legend;
  std::vector<std::string> grid;
  std::vector<Command> requirements;
  while (auto cmd = script.Next()) {
    const Command& c = *cmd;
    const std::string& op = c.words[0];
    c.AllowOptions({});
    if (op == "size") {
      st.columns = c.Int(1);
      st.rows = c.Int(2);
      if (st.columns <= 0 || st.rows <= 0 || st.columns * st.rows > 1 << 20) c.Fail("size out of range");
    } else if (op == "legend") {
      for (const std::string& line : script.Block(c)) {
        if (line.empty()) continue;
        Command entry;
        entry.file = c.file;
        entry.line = c.line;
        std::string rest = line.substr(1);
        size_t b = 0;
        while (b <= rest.size()) {
          size_t e = rest.find_first_of(" \t", b);
          std::string w = rest.substr(b, e == std::string::npos ? std::string::npos : e - b);
          if (!w.empty()) entry.words.push_back(w);
          if (e == std::string::npos) break;
          b = e + 1;
        }
        entry.words.insert(entry.words.begin(), std::string(1, line[0]));
        int v = entry.Int(1);
        int top = entry.words.size() > 2 ? entry.Int(2) : v;
        if (v < 0 || v > 255 || top < 0 || top > 255) c.Fail("legend values are bytes 0..255");
        if (legend.count(line[0])) c.Fail(std::string("legend gives '") + line[0] + "' twice");
        legend[line[0]] = {v, top};
      }
    } else if (op == "grid") {
      grid = script.Block(c);
      if (st.columns == 0) c.Fail("'size' must come before 'grid'");
      if (int(grid.size()) != st.rows)
        c.Fail("grid has " + std::to_string(grid.size()) + " rows, size says " + std::to_string(st.rows));
      for (size_t r = 0; r < grid.size(); ++r) {
        if (int(grid[r].size()) != st.columns)
          c.Fail("grid row " + std::to_string(r + 1) + " has " + std::to_string(grid[r].size()) + " columns, size says " +
                 std::to_string(st.columns));
        for (size_t k = 0; k < grid[r].size(); ++k)
          if (!legend.count(grid[r][k]))
            c.Fail("grid row " + std::to_string(r + 1) + " column " + std::to_string(k + 1) + ": '" +
                   std::string(1, grid[r][k]) + "' is not in the legend");
      }
    } else if (op == "require") {
      requirements.push_back(c);
    } else {
      c.Fail("unknown stage command '" + op + "'");
    }
  }
  if (grid.empty()) throw SourceError("stage source has no 'grid'");
  st.bytes.resize(size_t(st.columns) * st.rows);
  for (int r = 0; r < st.rows; ++r)
    for (int k = 0; k < st.columns; ++k) {
      char ch = grid[r][k];
      const Entry& e = legend.at(ch);
      bool open = r == 0 || grid[r - 1][k] != ch;
      st.bytes[size_t(r) * st.columns + k] = uint8_t(open ? e.top : e.value);
    }
  for (const Command& c : requirements) {
    const std::string& what = c.Word(1);
    if (what == "solid-bottom") {
      int below = c.Int(2);
      for (int k = 0; k < st.columns; ++k)
        if (st.bytes[size_t(st.rows - 1) * st.columns + k] >= below)
          c.Fail("bottom row column " + std::to_string(k + 1) + " is not solid");
    } else if (what == "cells-at-least") {
      int min = c.Int(2), n = c.Int(3), found = 0;
      for (uint8_t b : st.bytes) found += b >= min;
      if (found < n) c.Fail(std::to_string(found) + " cells of " + std::to_string(min) + " or more, need " + std::to_string(n));
    } else {
      c.Fail("unknown requirement '" + what + "'");
    }
  }
  return st;
}

}  // namespace assetgen
