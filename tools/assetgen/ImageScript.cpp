#include "tools/assetgen/ImageScript.h"

#include <map>

#include "tools/assetgen/Lettering.h"

namespace assetgen {

namespace {

struct State {
    Canvas canvas;
    bool sized = false;
    std::map<std::string, Rgba> colours;
    Palette palette;
};

Rgba ColourOf(const State& s, const Command& c, const std::string& text) {
    Rgba out;
    if (text == "clear") return {};
    if (ParseHexColor(text, &out)) return out;
    auto it = s.colours.find(text);
    if (it == s.colours.end()) c.Fail("unknown colour '" + text + "'");
    return it->second;
}

bool Flag(const Command& c, const char* name, size_t from) {
    for (size_t i = from; i < c.words.size(); ++i)
        if (c.words[i] == name) return true;
    return false;
}

}  // namespace

Canvas RunImageScript(Script& script) {
    State s;
    while (auto cmd = script.Next()) {
        const Command& c = *cmd;
        const std::string& op = c.words[0];
        if (op == "size") {
            c.AllowOptions({});
            if (s.sized) c.Fail("size is given twice");
            int w = c.Int(1), h = c.Int(2);
            if (w <= 0 || h <= 0 || w > 8192 || h > 8192) c.Fail("size out of range");
            s.canvas = Canvas(w, h);
            s.sized = true;
            continue;
        }
        if (op == "colour" || op == "color") {
            c.AllowOptions({});
            s.colours[c.Word(1)] = ColourOf(s, c, c.Word(2));
            continue;
        }
        if (op == "palette") {
            c.AllowOptions({});
            for (const std::string& line : script.Block(c)) {
                if (line.empty() || line[0] == ';') continue;
                size_t sp = line.find_first_of(" \t");
                if (line.size() < 3 || sp != 1) c.Fail("palette lines read 'c COLOUR', got '" + line + "'");
                if (line[0] == '.') c.Fail("'.' always means 'leave the pixel'");
                std::string value = line.substr(line.find_first_not_of(" \t", 1));
                s.palette[line[0]] = ColourOf(s, c, value);
            }
            continue;
        }
        if (!s.sized) c.Fail("'size' must come first");
        Canvas& cv = s.canvas;
        if (op == "fill") {
            c.AllowOptions({});
            cv.Fill(ColourOf(s, c, c.Word(1)));
        } else if (op == "rect") {
            c.AllowOptions({});
            cv.Rect(c.Int(1), c.Int(2), c.Int(3), c.Int(4), ColourOf(s, c, c.Word(5)));
        } else if (op == "gradient") {
            c.AllowOptions({"steps"});
            cv.Gradient(c.Int(1), c.Int(2), c.Int(3), c.Int(4), ColourOf(s, c, c.Word(5)), ColourOf(s, c, c.Word(6)),
                        Flag(c, "horizontal", 7), int(c.NumberOption("steps", 0)));
        } else if (op == "circle") {
            c.AllowOptions({});
            cv.Ellipse(c.Number(1), c.Number(2), c.Number(3), c.Number(3), ColourOf(s, c, c.Word(4)));
        } else if (op == "ellipse") {
            c.AllowOptions({});
            cv.Ellipse(c.Number(1), c.Number(2), c.Number(3), c.Number(4), ColourOf(s, c, c.Word(5)));
        } else if (op == "radial") {
            c.AllowOptions({"power"});
            double power = c.NumberOption("power", 1);
            if (power <= 0) c.Fail("power must be above 0");
            cv.Radial(c.Number(1), c.Number(2), c.Number(3), ColourOf(s, c, c.Word(4)), ColourOf(s, c, c.Word(5)),
                      power);
        } else if (op == "polygon") {
            c.AllowOptions({});
            std::vector<double> xy;
            for (size_t i = 2; i < c.words.size(); ++i) xy.push_back(c.Number(i));
            if (xy.size() < 6 || xy.size() % 2) c.Fail("polygon needs three or more X Y pairs");
            cv.Polygon(xy, ColourOf(s, c, c.Word(1)));
        } else if (op == "line") {
            c.AllowOptions({});
            cv.Line(c.Int(1), c.Int(2), c.Int(3), c.Int(4), ColourOf(s, c, c.Word(5)));
        } else if (op == "grid") {
            c.AllowOptions({"scale"});
            int scale = int(c.NumberOption("scale", 1));
            if (scale < 1) c.Fail("scale must be 1 or more");
            std::vector<std::string> rows = script.Block(c);
            try {
                cv.Grid(c.Int(1), c.Int(2), rows, s.palette, scale, Flag(c, "flipx", 3), Flag(c, "flipy", 3));
            } catch (const std::runtime_error& e) {
                c.Fail(e.what());
            }
        } else if (op == "copy") {
            c.AllowOptions({});
            cv.Copy(c.Int(1), c.Int(2), c.Int(3), c.Int(4), c.Int(5), c.Int(6), Flag(c, "flipx", 7),
                    Flag(c, "flipy", 7), Flag(c, "over", 7), Flag(c, "rotate", 7));
        } else if (op == "outline") {
            c.AllowOptions({});
            cv.Outline(c.Int(1), c.Int(2), c.Int(3), c.Int(4), ColourOf(s, c, c.Word(5)), Flag(c, "diagonal", 6));
        } else if (op == "recolor" || op == "recolour") {
            c.AllowOptions({});
            cv.Recolor(c.Int(1), c.Int(2), c.Int(3), c.Int(4), ColourOf(s, c, c.Word(5)), ColourOf(s, c, c.Word(6)));
        } else if (op == "shadow") {
            c.AllowOptions({});
            cv.DropShadow(c.Int(1), c.Int(2), c.Int(3), c.Int(4), ColourOf(s, c, c.Word(5)), c.Int(6), c.Int(7));
        } else if (op == "mode") {
            c.AllowOptions({});
            if (c.Word(1) != "replace" && c.Word(1) != "over") c.Fail("mode is replace or over");
            cv.SetReplace(c.Word(1) == "replace");
        } else if (op == "speckle") {
            c.AllowOptions({"seed"});
            cv.Speckle(c.Int(1), c.Int(2), c.Int(3), c.Int(4), ColourOf(s, c, c.Word(5)), c.Number(6),
                       uint32_t(c.NumberOption("seed", 1)));
        } else if (op == "text") {
            c.AllowOptions({"font", "to", "outline", "width", "shadow", "dx", "dy", "spacing", "align"});
            TextStyle st;
            st.font = c.Option("font", st.font);
            st.size = c.Int(3);
            st.fill = ColourOf(s, c, c.Word(4));
            st.fillBottom = c.Has("to") ? ColourOf(s, c, c.Option("to", "")) : st.fill;
            if (c.Has("outline")) st.outline = ColourOf(s, c, c.Option("outline", ""));
            st.outlineWidth = int(c.NumberOption("width", 1));
            if (c.Has("shadow")) st.shadow = ColourOf(s, c, c.Option("shadow", ""));
            st.shadowX = int(c.NumberOption("dx", 1));
            st.shadowY = int(c.NumberOption("dy", 1));
            st.spacing = c.NumberOption("spacing", 0);
            st.mono = Flag(c, "mono", 6);
            std::string align = c.Option("align", "left");
            if (align == "center" || align == "centre") st.anchor = TextStyle::Center;
            else if (align == "right") st.anchor = TextStyle::Right;
            else if (align != "left") c.Fail("align is left, center or right");
            try {
                DrawText(cv, c.Int(1), c.Int(2), c.Word(5), st);
            } catch (const std::runtime_error& e) {
                c.Fail(e.what());
            }
        } else {
            c.Fail("unknown image command '" + op + "'");
        }
    }
    if (!s.sized) throw SourceError("image source has no 'size'");
    return std::move(s.canvas);
}

}  // namespace assetgen
