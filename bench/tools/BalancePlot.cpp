// halvora_balanceplot: draws the balance player's CSV as a PNG, for scripts/balance.
//   halvora_balanceplot CSV PNG [--font FILE] [--title TEXT]
// The stage against play time (game hours), with a red mark and its number at each warp. Exit status
// 0 when the picture is written, 1 when the CSV holds no row or a file cannot be read or written, 2
// for wrong arguments.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Turns the recorded rows into a line chart drawn in memory and saved as a PNG. The rows' largest
// time and stage fix the axis scales through TickStep, and two lambdas in main map hours and
// stages to pixels with those scales. Canvas draws lines through a software renderer and blits
// text, both onto one surface. What is painted later covers what is there, so the order grid,
// axes, curve, warps matters.
constexpr int kWidth = 1400, kHeight = 800;
// The margins leave a plot area of 1280 by 670 pixels; the left and bottom ones hold the axis
// numbers and names.
constexpr int kLeft = 90, kRight = 30, kTop = 60, kBottom = 70;

// `warps` is a running count, so a warp shows only as a rise from one row to the next.
struct Row {
    double hours;
    int stage;
    int warps;
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "halvora_balanceplot: %s\nusage: halvora_balanceplot CSV PNG [--font FILE] [--title TEXT]\n",
                 why);
    return 2;
}

// False only when the file cannot be opened. An empty file gives true with no rows, which main
// reports on its own.
bool ReadRows(const std::string& path, std::vector<Row>& rows) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    std::getline(in, line);  // the header
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        double seconds = 0;
        int stage = 0, level = 0, crews = 0, warps = 0;
        char c1 = 0, c2 = 0, c3 = 0, c4 = 0;
        // The reads follow the column order; level and crews are read only to get to warps. A line
        // that is short or not numeric is skipped without an error.
        if (fields >> seconds >> c1 >> stage >> c2 >> level >> c3 >> crews >> c4 >> warps)
            rows.push_back({seconds / 3600, stage, warps});
    }
    return true;
}

// A round step giving about `count` ticks over `span`.
double TickStep(double span, int count) {
    // `span` must be above zero for the logarithm. For span 37 and count 8, raw is 4.625 and power
    // 1, so the step is 5.
    const double raw = span / count;
    const double power = std::pow(10, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    // Reached when raw is over five times the power: span 7.3 and count 10 give raw 0.73 and power
    // 0.1, so the step is 1.
    return 10 * power;
}

// Holds borrowed pointers and frees none of them; main keeps all three alive until the picture is
// saved.
class Canvas {
public:
    Canvas(SDL_Surface* surface, SDL_Renderer* renderer, TTF_Font* font)
        : m_surface(surface), m_renderer(renderer), m_font(font) {}

    void Color(Uint8 r, Uint8 g, Uint8 b) { SDL_SetRenderDrawColor(m_renderer, r, g, b, 255); }
    void Line(int x0, int y0, int x1, int y1) { SDL_RenderDrawLine(m_renderer, x0, y0, x1, y1); }
    // A line two pixels wide.
    void ThickLine(int x0, int y0, int x1, int y1) {
        Line(x0, y0, x1, y1);
        // The copy one pixel down thickens level lines, the one to the right upright lines.
        Line(x0, y0 + 1, x1, y1 + 1);
        Line(x0 + 1, y0, x1 + 1, y1);
    }
    // Text with its anchor: `ax`, `ay` 0 for left/top, 0.5 centred, 1 for right/bottom.
    void Text(const std::string& text, int x, int y, float ax, float ay, SDL_Color color,
              bool upright = false) {
        // Lines may still be queued in the renderer while text goes straight to the surface.
        // Without the flush, earlier lines could land on top of the text.
        SDL_RenderFlush(m_renderer);
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(m_font, text.c_str(), color);
        if (!glyphs) return;
        SDL_Surface* drawn = glyphs;
        if (upright) drawn = RotateLeft(glyphs);
        // A label 40 pixels wide with `ax` 0.5 at x 500 starts at 480. The size is taken after the
        // turn, when width and height are swapped.
        SDL_Rect at{x - static_cast<int>(ax * drawn->w), y - static_cast<int>(ay * drawn->h), drawn->w,
                    drawn->h};
        SDL_BlitSurface(drawn, nullptr, m_surface, &at);
        // Without a turn both pointers are the same surface, which must be freed once.
        if (drawn != glyphs) SDL_FreeSurface(drawn);
        SDL_FreeSurface(glyphs);
    }

private:
    // A quarter turn counter-clockwise, for the upright axis label.
    static SDL_Surface* RotateLeft(SDL_Surface* in) {
        SDL_Surface* src = SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, src->h, src->w, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < src->h; ++y)
            for (int x = 0; x < src->w; ++x) {
                // The pitch counts bytes, so a quarter of it steps one row in 32-bit pixels.
                const auto* from = static_cast<const Uint32*>(src->pixels) + y * src->pitch / 4 + x;
                // Column x becomes row w - 1 - x: in a source 10 wide, the left column lands in
                // row 9, the bottom, so the text reads upward.
                auto* to = static_cast<Uint32*>(out->pixels) + (src->w - 1 - x) * out->pitch / 4 + y;
                *to = *from;
            }
        SDL_FreeSurface(src);
        return out;
    }

    SDL_Surface* m_surface;
    SDL_Renderer* m_renderer;
    TTF_Font* m_font;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Usage("a CSV and a PNG are needed");
    const std::string csvPath = argv[1], pngPath = argv[2];
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string title = "Stage against play time";
    for (int i = 3; i < argc; i += 2) {
        const std::string_view flag = argv[i];
        // Options come in pairs, so a last flag without a value ends here, before its name is
        // looked at.
        if (i + 1 >= argc) return Usage("an option lacks its value");
        if (flag == "--font")
            fontPath = argv[i + 1];
        else if (flag == "--title")
            title = argv[i + 1];
        else
            return Usage("unknown option");
    }
    std::vector<Row> rows;
    if (!ReadRows(csvPath, rows)) {
        std::fprintf(stderr, "halvora_balanceplot: cannot read %s\n", csvPath.c_str());
        return 1;
    }
    if (rows.empty()) {
        std::fprintf(stderr, "halvora_balanceplot: %s holds no row\n", csvPath.c_str());
        return 1;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "halvora_balanceplot: %s\n", TTF_GetError());
        return 1;
    }
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 18);
    if (!font) {
        std::fprintf(stderr, "halvora_balanceplot: %s: %s\n", fontPath.c_str(), TTF_GetError());
        return 1;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "halvora_balanceplot: %s\n", SDL_GetError());
        return 1;
    }
    Canvas canvas(surface, renderer, font);
    canvas.Color(255, 255, 255);
    SDL_RenderClear(renderer);

    double maxHours = 0;
    int maxStage = 1;
    for (const Row& r : rows) {
        maxHours = std::max(maxHours, r.hours);
        maxStage = std::max(maxStage, r.stage);
    }
    // Rows all at time zero would give an empty span, which TickStep and the division in `px`
    // cannot take; one minute is the least.
    maxHours = std::max(maxHours, 1.0 / 60);
    const double xStep = TickStep(maxHours, 10), yStep = TickStep(maxStage, 8);
    // The axes end on a whole step: 7.3 hours with step 1 reach 8, stage 37 with step 5 reaches
    // 40.
    const double xTop = std::ceil(maxHours / xStep) * xStep, yTop = std::ceil(maxStage / yStep) * yStep;
    const int plotW = kWidth - kLeft - kRight, plotH = kHeight - kTop - kBottom;
    // With `xTop` 8, hour 4 falls at 90 + 640 = 730.
    auto px = [&](double hours) { return kLeft + static_cast<int>(std::lround(hours / xTop * plotW)); };
    auto py = [&](double stage) {
        // Pixel rows count downward, so stage 0 lies at 730 and `yTop` at 60.
        return kTop + plotH - static_cast<int>(std::lround(stage / yTop * plotH));
    };

    const SDL_Color ink{30, 30, 30, 255}, red{200, 30, 30, 255};
    char label[64];
    // The grid and its numbers.
    for (double h = 0; h <= xTop + xStep / 2; h += xStep) {
        // The loop runs half a step past the end so that rounding in the repeated sums cannot lose
        // the last grid line.
        canvas.Color(225, 225, 225);
        canvas.Line(px(h), kTop, px(h), kTop + plotH);
        std::snprintf(label, sizeof label, "%g", h);
        canvas.Text(label, px(h), kTop + plotH + 8, 0.5f, 0, ink);
    }
    for (double s = 0; s <= yTop + yStep / 2; s += yStep) {
        canvas.Color(225, 225, 225);
        canvas.Line(kLeft, py(s), kLeft + plotW, py(s));
        std::snprintf(label, sizeof label, "%g", s);
        canvas.Text(label, kLeft - 8, py(s), 1, 0.5f, ink);
    }
    canvas.Color(30, 30, 30);
    canvas.Line(kLeft, kTop, kLeft, kTop + plotH);
    canvas.Line(kLeft, kTop + plotH, kLeft + plotW, kTop + plotH);
    canvas.Text(title, kWidth / 2, 18, 0.5f, 0, ink);
    canvas.Text("play time (game hours)", kLeft + plotW / 2, kHeight - 28, 0.5f, 0, ink);
    canvas.Text("stage", 22, kTop + plotH / 2, 0.5f, 0.5f, ink, true);

    // The curve, a step at each stage change.
    canvas.Color(30, 80, 200);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        const int x0 = px(rows[i - 1].hours), x1 = px(rows[i].hours);
        // The stage holds its old value until the next row's time, so the curve runs level first
        // and then rises.
        canvas.ThickLine(x0, py(rows[i - 1].stage), x1, py(rows[i - 1].stage));
        // Only a warp takes the stage down; its fall is left to its mark.
        if (rows[i].stage >= rows[i - 1].stage)
            canvas.ThickLine(x1, py(rows[i - 1].stage), x1, py(rows[i].stage));
    }
    // The warps over the curve: a red line at each, numbered at its top (left of it near the edge).
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // The first row is only a baseline: warps already counted there get no mark.
        if (rows[i].warps <= rows[i - 1].warps) continue;
        canvas.Color(200, 30, 30);
        // Dashes start every 12 pixels, and the curve shows through the gaps.
        for (int y = kTop; y < kTop + plotH; y += 12)
            canvas.Line(px(rows[i].hours), y, px(rows[i].hours), y + 6);
        std::snprintf(label, sizeof label, "warp %d", rows[i].warps);
        // Past x 1280 the label would run toward the picture's edge, so it ends 4 pixels left of
        // the line instead.
        const bool nearEdge = px(rows[i].hours) > kWidth - kRight - 90;
        canvas.Text(label, px(rows[i].hours) + (nearEdge ? -4 : 4), kTop + 2, nearEdge ? 1.0f : 0.0f, 0, red);
    }
    // Brings the lines still queued onto the surface, so it must come before the save.
    SDL_RenderPresent(renderer);
    const bool saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "halvora_balanceplot: %s: %s\n", pngPath.c_str(), IMG_GetError());
    // The renderer draws into the surface and so goes first. A failed save passes through the same
    // cleanup.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_CloseFont(font);
    TTF_Quit();
    return saved ? 0 : 1;
}
