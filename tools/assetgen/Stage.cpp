#include "tools/assetgen/Stage.h"

#include <map>

namespace assetgen {

namespace {

struct Entry {
    int value, top;
};

std::map<char, Entry> ReadLegend(Script& script, const Command& c, int lowest, int highest) {
    std::map<char, Entry> legend;
    for (const std::string& line : script.Block(c)) {
        if (line.empty()) continue;
        Command entry;
        entry.file = c.file;
        entry.line = c.line;
        entry.words.push_back(std::string(1, line[0]));
        std::string rest = line.substr(1);
        for (size_t b = 0; b < rest.size();) {
            size_t e = rest.find_first_of(" \t", b);
            if (e == std::string::npos) e = rest.size();
            if (e > b) entry.words.push_back(rest.substr(b, e - b));
            b = e + 1;
        }
        int v = entry.Int(1);
        int top = entry.words.size() > 2 ? entry.Int(2) : v;
        if (v < lowest || v > highest || top < lowest || top > highest)
            c.Fail("legend values lie in " + std::to_string(lowest) + ".." + std::to_string(highest));
        if (legend.count(line[0])) c.Fail(std::string("legend gives '") + line[0] + "' twice");
        legend[line[0]] = {v, top};
    }
    return legend;
}

}  // namespace

Stage RunStageScript(Script& script) {
    Stage st;
    int cellBytes = 1;
    bool byColumns = false;
    std::map<char, Entry> legend;
    while (auto cmd = script.Next()) {
        const Command& c = *cmd;
        const std::string& op = c.words[0];
        c.AllowOptions({});
        if (op == "size") {
            st.columns = c.Int(1);
            st.rows = c.Int(2);
            if (st.columns <= 0 || st.rows <= 0 || st.columns * st.rows > 1 << 20) c.Fail("size out of range");
        } else if (op == "cell") {
            const std::string& t = c.Word(1);
            cellBytes = t == "u8" ? 1 : t == "s16" ? 2 : t == "s32" ? 4 : 0;
            if (!cellBytes) c.Fail("cell is u8, s16 or s32");
        } else if (op == "order") {
            if (c.Word(1) != "rows" && c.Word(1) != "columns") c.Fail("order is rows or columns");
            byColumns = c.Word(1) == "columns";
        } else if (op == "legend") {
            int lowest = cellBytes == 1 ? 0 : cellBytes == 2 ? -32768 : INT32_MIN;
            int highest = cellBytes == 1 ? 255 : cellBytes == 2 ? 32767 : INT32_MAX;
            legend = ReadLegend(script, c, lowest, highest);
        } else if (op == "grid") {
            std::vector<std::string> grid = script.Block(c);
            if (st.columns == 0) c.Fail("'size' must come before 'grid'");
            if (int(grid.size()) != st.rows)
                c.Fail("grid has " + std::to_string(grid.size()) + " rows, size says " + std::to_string(st.rows));
            std::vector<int> layer(size_t(st.columns) * st.rows);
            for (int r = 0; r < st.rows; ++r) {
                if (int(grid[r].size()) != st.columns)
                    c.Fail("grid row " + std::to_string(r + 1) + " has " + std::to_string(grid[r].size()) +
                           " columns, size says " + std::to_string(st.columns));
                for (int k = 0; k < st.columns; ++k) {
                    char ch = grid[r][k];
                    auto it = legend.find(ch);
                    if (it == legend.end())
                        c.Fail("grid row " + std::to_string(r + 1) + " column " + std::to_string(k + 1) + ": '" +
                               std::string(1, ch) + "' is not in the legend");
                    bool open = r == 0 || grid[r - 1][k] != ch;
                    layer[size_t(r) * st.columns + k] = open ? it->second.top : it->second.value;
                }
            }
            st.layers.push_back(std::move(layer));
        } else if (op == "require") {
            if (st.layers.empty()) c.Fail("'require' checks the grid before it");
            const std::vector<int>& layer = st.layers.back();
            const std::string& what = c.Word(1);
            if (what == "solid-bottom") {
                int below = c.Int(2);
                for (int k = 0; k < st.columns; ++k)
                    if (layer[size_t(st.rows - 1) * st.columns + k] >= below)
                        c.Fail("bottom row column " + std::to_string(k + 1) + " is not solid");
            } else if (what == "cells-at-least") {
                int min = c.Int(2), n = c.Int(3), found = 0;
                for (int v : layer) found += v >= min;
                if (found < n)
                    c.Fail(std::to_string(found) + " cells of " + std::to_string(min) + " or more, need " +
                           std::to_string(n));
            } else {
                c.Fail("unknown requirement '" + what + "'");
            }
        } else {
            c.Fail("unknown stage command '" + op + "'");
        }
    }
    if (st.layers.empty()) throw SourceError("stage source has no 'grid'");
    for (const std::vector<int>& layer : st.layers) {
        int outer = byColumns ? st.columns : st.rows, inner = byColumns ? st.rows : st.columns;
        for (int a = 0; a < outer; ++a)
            for (int b = 0; b < inner; ++b) {
                int r = byColumns ? b : a, k = byColumns ? a : b;
                uint32_t v = uint32_t(layer[size_t(r) * st.columns + k]);
                for (int i = 0; i < cellBytes; ++i) st.bytes.push_back(uint8_t(v >> (8 * i)));
            }
    }
    return st;
}

}  // namespace assetgen
