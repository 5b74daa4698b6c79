// art_sheet: rasterise the game's SVG pictures with SDL2_image (the same
// nanosvg reader the game uses) and lay them out on one PNG, so the art can
// be looked at the way a player sees it.
//
//   art_sheet [--cell N] [--cols N] OUT.png DIR_OR_FILE...
//       every *.svg under the given folders (recursively), each fitted into an
//       N x N cell (default 128) on a light background, in name order.
//   art_sheet --board [--scale S] [--crop X,Y,W,H] OUT.png CONTENT_DIR
//       a mock board: tiles, border pieces, pieces, ice, cage and a
//       collection box placed the way the play scene places them, for an
//       irregular shape with holes, so the frame joins can be checked.
//
// Built with the window (build/tools/art/art_sheet); the tests run it over the whole content
// folder, so a picture the reader cannot draw fails the suite. Exits 2 when any picture failed.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, which the callers then meet as a picture
// without a viewBox.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Size given by the root element's viewBox (or width/height).
bool SvgSize(const std::string& text, double& w, double& h) {
    // The last two of the four numbers are the size: "0 0 96 48" gives 96 by 48. The first two may
    // be negative, the size may not. The regex is static because compiling it for every picture
    // would be slow.
    std::smatch m;
    static const std::regex vb(R"(viewBox\s*=\s*"\s*([-0-9.]+)[ ,]+([-0-9.]+)[ ,]+([0-9.]+)[ ,]+([0-9.]+)\s*")");
    if (std::regex_search(text, m, vb)) {
        w = std::stod(m[3]);
        h = std::stod(m[4]);
        return w > 0 && h > 0;
    }
    // Without a match w and h keep the caller's values, so callers must look at the result before
    // they divide by them.
    return false;
}

// Rasterise an SVG at the given pixel size by rewriting the root's width and
// height before handing the text to IMG_Load_RW.
SDL_Surface* LoadSvgSized(const fs::path& p, int pw, int ph) {
    std::string text = ReadFile(p);
    // When "<svg" is missing, start is npos and the second search finds nothing either, so one
    // test covers both.
    size_t start = text.find("<svg");
    size_t end = text.find('>', start);
    if (start == std::string::npos || end == std::string::npos) return nullptr;
    // The tag is cut just before its '>', so the attributes appended below still land inside it.
    std::string tag = text.substr(start, end - start);
    // The leading space character matters: it lets " width=" match but not the end of
    // "stroke-width=". The old values must go, since an attribute given twice is not valid XML.
    static const std::regex wre(R"(\swidth\s*=\s*"[^"]*")");
    static const std::regex hre(R"(\sheight\s*=\s*"[^"]*")");
    tag = std::regex_replace(tag, wre, "");
    tag = std::regex_replace(tag, hre, "");
    // The viewBox stays as it was, so the drawing is scaled to the new size. The reader then draws
    // the shapes at their final size, which is sharper than stretching a finished bitmap.
    tag += " width=\"" + std::to_string(pw) + "\" height=\"" + std::to_string(ph) + "\"";
    text = text.substr(0, start) + tag + text.substr(end);
    // SDL reads straight from this memory without copying it, so `text` must stay alive and
    // unchanged until the load returns. The 1 passed to IMG_Load_RW makes it close the stream,
    // also when it fails.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    SDL_Surface* s = IMG_Load_RW(rw, 1);
    if (!s) return nullptr;
    // One known pixel format, the same as the canvas. The converted copy is the caller's to free.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (c) SDL_SetSurfaceBlendMode(c, SDL_BLENDMODE_BLEND);
    return c;
}

// Pictures DrawCentred could not draw: the mock board fails when any is missing or unreadable.
int drawFailures = 0;

// Rasterise at `scale` pixels per SVG unit; the picture is centred on (cx, cy).
void DrawCentred(SDL_Surface* dst, const fs::path& p, double scale, double cx, double cy) {
    std::string text = ReadFile(p);
    double w = 0, h = 0;
    if (!SvgSize(text, w, h)) {
        std::fprintf(stderr, "no viewBox: %s\n", p.string().c_str());
        ++drawFailures;
        return;
    }
    // At least one pixel each way, as a small scale could round a thin picture down to nothing.
    int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
    int ph = std::max(1, static_cast<int>(std::lround(h * scale)));
    SDL_Surface* s = LoadSvgSized(p, pw, ph);
    if (!s) {
        std::fprintf(stderr, "IMG_Load failed: %s: %s\n", p.string().c_str(), IMG_GetError());
        ++drawFailures;
        return;
    }
    // From centre to top left corner: a 96 unit picture at scale 0.5 is 48 px wide, so with cx =
    // 100 it starts at 76. SDL clips whatever falls outside the canvas.
    SDL_Rect r{static_cast<int>(std::lround(cx - pw / 2.0)), static_cast<int>(std::lround(cy - ph / 2.0)), pw, ph};
    SDL_BlitSurface(s, nullptr, dst, &r);
    SDL_FreeSurface(s);
}

// The caller frees the canvas. The colour is written as 0xAARRGGBB, matching the surface format,
// so it can be passed to SDL_FillRect unchanged.
SDL_Surface* NewCanvas(int w, int h, Uint32 argb) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, argb);
    return s;
}

void Fill(SDL_Surface* s, int x, int y, int w, int h, Uint32 argb) {
    SDL_Rect r{x, y, w, h};
    SDL_FillRect(s, &r, argb);
}

// Returns 0 when every picture was drawn, 1 when no sheet could be made, and 2 when the sheet was
// written but some picture failed.
int Sheet(const std::string& out, const std::vector<std::string>& inputs, int cell, int cols) {
    std::vector<fs::path> files;
    for (const auto& in : inputs) {
        fs::path p(in);
        // A file named outright is taken whatever its extension, and keeps its place in the
        // argument order.
        if (fs::is_regular_file(p)) {
            files.push_back(p);
            continue;
        }
        if (!fs::is_directory(p)) {
            std::fprintf(stderr, "not found: %s\n", in.c_str());
            continue;
        }
        std::vector<fs::path> found;
        for (const auto& e : fs::recursive_directory_iterator(p))
            if (e.is_regular_file() && e.path().extension() == ".svg") found.push_back(e.path());
        // Directory iteration has no fixed order, so each folder is sorted by itself to give the
        // same sheet on every run. Folders follow one another as they were given.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    if (files.empty()) {
        std::fprintf(stderr, "no SVG files\n");
        return 1;
    }
    // The factor 1.6 makes the grid wider than it is tall: 40 pictures give sqrt(64) = 8 columns
    // and 5 rows. Never more than 12 columns unless --cols asks for them.
    if (cols <= 0) cols = std::max(1, std::min(12, static_cast<int>(std::ceil(std::sqrt(files.size() * 1.6)))));
    // Rounded up, so a last row that is only partly filled still gets its space: 41 pictures in 8
    // columns need (41 + 7) / 8 = 6 rows.
    int rows = static_cast<int>((files.size() + cols - 1) / cols);
    const int pad = 6;
    // One pad before each cell and one more after the last: 8 columns of 128 px come to 8 * 134 +
    // 6 = 1078 px.
    int W = cols * (cell + pad) + pad, H = rows * (cell + pad) + pad;
    SDL_Surface* sheet = NewCanvas(W, H, 0xFFF4EFE6);
    int failed = 0;
    for (size_t k = 0; k < files.size(); ++k) {
        int cx = pad + static_cast<int>(k % cols) * (cell + pad);
        int cy = pad + static_cast<int>(k / cols) * (cell + pad);
        // faint checker behind each picture so transparent parts show
        for (int yy = 0; yy < cell; yy += 16)
            for (int xx = 0; xx < cell; xx += 16)
                Fill(sheet, cx + xx, cy + yy, std::min(16, cell - xx), std::min(16, cell - yy),
                     ((xx / 16 + yy / 16) % 2) ? 0xFFE9E2D6 : 0xFFF9F6F0);
        std::string text = ReadFile(files[k]);
        double w = 0, h = 0;
        if (!SvgSize(text, w, h)) {
            std::fprintf(stderr, "no viewBox: %s\n", files[k].string().c_str());
            ++failed;
            continue;
        }
        // The smaller ratio makes the whole picture fit. A 96 x 48 picture in a 128 cell gets
        // min(1.33, 2.67), becomes 128 x 64, and is then placed 32 px down to sit in the middle.
        double sc = std::min(cell / w, cell / h);
        int pw = std::max(1, static_cast<int>(std::lround(w * sc)));
        int ph = std::max(1, static_cast<int>(std::lround(h * sc)));
        SDL_Surface* s = LoadSvgSized(files[k], pw, ph);
        if (!s) {
            std::fprintf(stderr, "IMG_Load failed: %s: %s\n", files[k].string().c_str(), IMG_GetError());
            // Magenta makes a picture the reader refused stand out on the sheet. One without a
            // viewBox leaves its checkered cell empty instead.
            Fill(sheet, cx, cy, cell, cell, 0xFFFF00FF);
            ++failed;
            continue;
        }
        SDL_Rect r{cx + (cell - pw) / 2, cy + (cell - ph) / 2, pw, ph};
        SDL_BlitSurface(s, nullptr, sheet, &r);
        SDL_FreeSurface(s);
    }
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "IMG_SavePNG: %s\n", IMG_GetError());
        return 1;
    }
    std::printf("%s: %zu pictures, %d failed, %dx%d\n", out.c_str(), files.size(), failed, W, H);
    SDL_FreeSurface(sheet);
    return failed ? 2 : 0;
}

// ---------------------------------------------------------------- mock board
// '#' light/dark tile, '.' no tile, 'p' pass-through (no tile, no border).
// Letters after the layout are overlays: i ice, c cage; see kOverlay.
const char* kShape[] = {
    "..####....#",
    ".######....",
    "###..###...",
    "###..###.#.",
    "####.####..",
    ".#########.",
    "..##...##..",
    "...#.#.....",
};
// Read with the indices of kShape, so both must keep the same number of rows and columns. The
// digits 1 to 3 choose the ice picture, and a mark on a cell without a tile is not drawn.
const char* kOverlay[] = {
    "..1c.......",
    ".2....3....",
    "...........",
    "c..........",
    ".......c...",
    "..3.....1..",
    "...........",
    "...........",
};

int SaveCropped(SDL_Surface* img, const std::string& out, const SDL_Rect* crop) {
    SDL_Surface* save = img;
    // A crop without width or height means the whole picture.
    if (crop && crop->w > 0 && crop->h > 0) {
        save = NewCanvas(crop->w, crop->h, 0xFFF4EFE6);
        SDL_Rect src = *crop;
        // Copies the pixels as they are instead of blending them over the new canvas. Where the
        // crop reaches past the picture, the background colour stays.
        SDL_SetSurfaceBlendMode(img, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(img, &src, save, nullptr);
    }
    int rc = IMG_SavePNG(save, out.c_str());
    // Only the cropped copy is freed here; `img` remains the caller's.
    if (save != img) SDL_FreeSurface(save);
    if (rc != 0) std::fprintf(stderr, "IMG_SavePNG: %s\n", IMG_GetError());
    return rc;
}

int Board(const std::string& out, const fs::path& content, double scale, const SDL_Rect* crop) {
    const int rows = static_cast<int>(sizeof(kShape) / sizeof(kShape[0]));
    const int cols = static_cast<int>(std::string(kShape[0]).size());
    // Anything outside the shape counts as no tile. The border code can therefore ask for
    // neighbours at -1 or past the end, and cells on the rim get their border like those beside a
    // hole.
    auto tile = [&](int i, int j) {
        return i >= 0 && j >= 0 && i < rows && j < cols && kShape[i][j] == '#';
    };
    const double cellPx = 96 * scale;
    const double margin = 40 * scale;
    // Three margins in height, one above the grid and two below, which leaves space for the box
    // hanging under the last row. At scale 1 the 11 x 8 cells make 1136 x 888 px.
    int W = static_cast<int>(cols * cellPx + 2 * margin), H = static_cast<int>(rows * cellPx + 3 * margin);
    SDL_Surface* img = NewCanvas(W, H, 0xFFF4EFE6);
    fs::path bg = content / "UI" / "play_bg.svg";
    if (fs::exists(bg)) {
        std::string t = ReadFile(bg);
        double bw, bh;
        if (SvgSize(t, bw, bh)) {
            // The larger ratio covers the canvas and lets the rest be cut off: a 1000 x 1000
            // background on 1136 x 888 grows to 1136 x 1136 and loses 124 px at the top and at the
            // bottom.
            double s = std::max(W / bw, H / bh);
            DrawCentred(img, bg, s, W / 2.0, H / 2.0);
        }
    }
    auto centre = [&](int i, int j, double& x, double& y) {
        x = margin + (j + 0.5) * cellPx;
        y = margin + (i + 0.5) * cellPx;
    };
    fs::path tl = content / "Prefabs" / "PlayScene" / "TileLayer";
    // All tiles go down before the first border piece, because borders reach into neighbouring
    // cells and a tile drawn later would cover them.
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            double x, y;
            centre(i, j, x, y);
            if (tile(i, j))
                DrawCentred(img, tl / (((i + j) % 2) ? "DarkTile.svg" : "LightTile.svg"), scale, x, y);
            else
                DrawCentred(img, tl / "NoneTile.svg", scale, x, y);
        }
    int pieces = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            if (!tile(i, j)) continue;
            double x, y;
            centre(i, j, x, y);
            // Half a cell is 48 units, so a border piece is centred 7 units outside the edge of
            // its tile.
            const double off = 55 * scale;
            // top, bottom, left, right, as the tile builds them
            if (!tile(i - 1, j)) {
                // Each end of the piece is named by what it meets. A tile on the diagonal gives a
                // bevel, otherwise a tile alongside continues the straight edge, otherwise the
                // border turns a corner. Cell (0, 2) has nothing to its left and a tile to its
                // right: "top_left_corner_top". Cell (1, 1) has a tile diagonally up to the right:
                // "top_left_corner_right_bevel".
                std::string n = std::string("top_") +
                                (tile(i - 1, j - 1) ? "left_bevel_" : tile(i, j - 1) ? "top_" : "left_corner_") +
                                (tile(i - 1, j + 1) ? "right_bevel" : tile(i, j + 1) ? "top" : "right_corner");
                DrawCentred(img, tl / "Top" / (n + ".svg"), scale, x, y - off);
                ++pieces;
            }
            if (!tile(i + 1, j)) {
                // The same choice against the row below. Cell (7, 3) stands alone in its row, so
                // both ends turn: "bottom_left_corner_right_corner".
                std::string n = std::string("bottom_") +
                                (tile(i + 1, j - 1) ? "left_bevel_" : tile(i, j - 1) ? "bottom_" : "left_corner_") +
                                (tile(i + 1, j + 1) ? "right_bevel" : tile(i, j + 1) ? "bottom" : "right_corner");
                DrawCentred(img, tl / "Bottom" / (n + ".svg"), scale, x, y + off);
                ++pieces;
            }
            if (!tile(i, j - 1)) {
                // On the sides the two ends are top and bottom, so the straight case looks at the
                // cells above and below. Cell (0, 2) has a tile diagonally down to the left:
                // "left_top_corner_bottom_bevel".
                std::string n = std::string("left_") +
                                (tile(i - 1, j - 1) ? "top_bevel_" : tile(i - 1, j) ? "left_" : "top_corner_") +
                                (tile(i + 1, j - 1) ? "bottom_bevel" : tile(i + 1, j) ? "left" : "bottom_corner");
                DrawCentred(img, tl / "Left" / (n + ".svg"), scale, x - off, y);
                ++pieces;
            }
            if (!tile(i, j + 1)) {
                std::string n = std::string("right_") +
                                (tile(i - 1, j + 1) ? "top_bevel_" : tile(i - 1, j) ? "right_" : "top_corner_") +
                                (tile(i + 1, j + 1) ? "bottom_bevel" : tile(i + 1, j) ? "right" : "bottom_corner");
                DrawCentred(img, tl / "Right" / (n + ".svg"), scale, x + off, y);
                ++pieces;
            }
        }
    // ice under, pieces, cage over; a box under the bottom cell of column 3
    fs::path items = content / "Prefabs" / "Items";
    fs::path cookies = content / "Prefabs" / "Cookies";
    const char* colours[] = {"blue", "green", "orange", "purple", "red", "yellow"};
    // Four of the twelve endings are special pieces; the empty ones give plain cookies.
    const char* extra[] = {"_column_breaker", "", "", "_row_breaker", "", "", "_bomb_breaker", "", "_x_breaker", "",
                           "", ""};
    // Counts only the cookies from the last branch below, and so steps through `extra`. It also
    // feeds into v, which breaks up the pattern.
    int k = 0;
    for (int i = 0; i < rows; ++i)
        for (int j = 0; j < cols; ++j) {
            if (!tile(i, j)) continue;
            double x, y;
            centre(i, j, x, y);
            char o = kOverlay[i][j];
            // Drawn before the piece so the ice lies under it; the cage comes after the piece for
            // the opposite reason.
            if (o >= '1' && o <= '3')
                DrawCentred(img, items / ("ice_" + std::string(1, o) + ".svg"), scale, x, y);
            fs::path piece;
            // A fixed formula instead of random numbers, so two runs can be compared. The values
            // 19 to 22 pick the rarer pieces, the rest a cookie. The first tile, (0, 2), has v =
            // 6, colour (0 + 10) % 6 = 4 and ending 0: red_column_breaker.svg. The next has v = 10
            // and gives purple.svg.
            int v = (i * 7 + j * 3 + k) % 23;
            if (v == 22)
                piece = cookies / "rainbow.svg";
            else if (v == 21)
                piece = items / "marshmallow.svg";
            else if (v == 20)
                piece = items / ("chocolate_" + std::to_string(1 + (i + j) % 6) + ".svg");
            else if (v == 19)
                piece = items / ("collectible_" + std::to_string(1 + (i * 5 + j) % 20) + ".svg");
            else
                piece = cookies / (std::string(colours[(i * 2 + j * 5) % 6]) + extra[(k++) % 12] + ".svg");
            DrawCentred(img, piece, scale, x, y);
            if (o == 'c') DrawCentred(img, items / "cage_1.svg", scale, x, y);
        }
    for (int j = 0; j < cols; ++j) {
        // Stays -1 for a column without tiles, which then gets no box.
        int bottom = -1;
        for (int i = rows - 1; i >= 0; --i)
            if (tile(i, j)) {
                bottom = i;
                break;
            }
        if (j == 3 && bottom >= 0) {
            double x, y;
            centre(bottom, j, x, y);
            // 76 units below the cell's centre is 28 below its lower edge, so the box hangs under
            // the tile.
            DrawCentred(img, items / "collectible_box.svg", scale, x, y + 76 * scale);
        }
    }
    if (SaveCropped(img, out, crop) != 0) return 1;
    std::printf("%s: board %dx%d cells, %d border pieces, %dx%d px\n", out.c_str(), cols, rows, pieces, W, H);
    SDL_FreeSurface(img);
    // The board has been saved by now, so it can be looked at even when a picture is missing from
    // it.
    return drawFailures ? 2 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    // With cols at 0, Sheet works out the number of columns itself.
    int cell = 128, cols = 0;
    double scale = 1.0;
    bool board = false;
    // Zero width and height mean no crop. That also holds when --crop gives fewer than four
    // numbers, as sscanf leaves the others at 0.
    SDL_Rect crop{0, 0, 0, 0};
    std::vector<std::string> pos;
    for (int a = 1; a < argc; ++a) {
        std::string s = argv[a];
        // An option that needs a value but comes last fails this test and ends up among the
        // positional arguments.
        if (s == "--cell" && a + 1 < argc)
            cell = std::atoi(argv[++a]);
        else if (s == "--cols" && a + 1 < argc)
            cols = std::atoi(argv[++a]);
        else if (s == "--scale" && a + 1 < argc)
            scale = std::atof(argv[++a]);
        else if (s == "--crop" && a + 1 < argc)
            std::sscanf(argv[++a], "%d,%d,%d,%d", &crop.x, &crop.y, &crop.w, &crop.h);
        else if (s == "--board")
            board = true;
        else
            pos.push_back(s);
    }
    // Both modes need an output name and at least one input; the board reads only the first input,
    // as its content folder.
    if (pos.size() < 2) {
        std::fprintf(stderr,
                     "usage: art_sheet [--cell N] [--cols N] OUT.png DIR_OR_FILE...\n"
                     "       art_sheet --board [--scale S] [--crop X,Y,W,H] OUT.png CONTENT_DIR\n");
        return 1;
    }
    // No subsystem is started: drawing on surfaces in memory needs no display, so this also runs
    // on a machine without a screen.
    if (SDL_Init(0) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // Only a warning; if the PNG cannot be written later, Sheet or Board reports it and returns 1.
    if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) std::fprintf(stderr, "IMG_Init: %s\n", IMG_GetError());
    int rc = board ? Board(pos[0], pos[1], scale, &crop)
                   : Sheet(pos[0], std::vector<std::string>(pos.begin() + 1, pos.end()), cell, cols);
    IMG_Quit();
    SDL_Quit();
    return rc;
}
