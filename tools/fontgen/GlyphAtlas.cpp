#include "tools/fontgen/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <sstream>

namespace FontGen {

namespace {

constexpr int kFirst = 32;
constexpr int kAtlasWidth = 512;

struct Bitmap {
    int w = 0, h = 0, left = 0, top = 0, advance = 0;
    std::vector<uint8_t> alpha;
};

uint32_t Channel(uint32_t rgb, int shift) { return (rgb >> shift) & 0xFF; }

// Quotes one character for a descriptor list: the apostrophe in double quotes,
// the backslash escaped, everything else in single quotes.
std::string QuoteChar(int code) {
    const char c = char(code);
    if (c == '\'') return "\"'\"";
    if (c == '\\') return "'\\\\'";
    return std::string("'") + c + "'";
}

} // namespace

uint32_t Windows1252ToUnicode(int code) {
    static const uint16_t k80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                     0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                     0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                     0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    if (code >= 0x80 && code < 0xA0) return k80[code - 0x80];
    return uint32_t(code);
}

bool GlyphAtlas::Build(const FontStyle& style, std::string& error) {
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        error = "FreeType did not start";
        return false;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, style.faceFile.c_str(), 0, &face) != 0) {
        FT_Done_FreeType(library);
        error = "cannot open face " + style.faceFile;
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, FT_UInt(style.pixelSize));
    const int ascender = int(std::lround(face->size->metrics.ascender / 64.0));
    const int descender = int(std::lround(-face->size->metrics.descender / 64.0));
    const int pad = style.outlineRadius + style.shadowOffset + 1;

    std::vector<Bitmap> bitmaps(256);
    for (int code = kFirst; code < 256; ++code) {
        const uint32_t cp = Windows1252ToUnicode(code);
        if (cp == 0) continue;
        const FT_UInt index = FT_Get_Char_Index(face, cp);
        if (index == 0 && code != ' ') continue;
        if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        Bitmap& b = bitmaps[code];
        b.w = int(g->bitmap.width);
        b.h = int(g->bitmap.rows);
        b.left = g->bitmap_left;
        b.top = g->bitmap_top;
        b.advance = int(std::lround(g->advance.x / 64.0));
        b.alpha.resize(size_t(b.w) * b.h);
        for (int y = 0; y < b.h; ++y)
            for (int x = 0; x < b.w; ++x) b.alpha[size_t(y) * b.w + x] = g->bitmap.buffer[y * g->bitmap.pitch + x];
        mPresent[code] = true;
    }
    if (FT_HAS_KERNING(face)) {
        // Pairs with a quote or a backslash are left out: a descriptor pair is one quoted word.
        auto quotable = [](int code) { return code != '\'' && code != '"' && code != '\\'; };
        for (int a = kFirst; a < 256; ++a) {
            if (!mPresent[a] || !quotable(a)) continue;
            const FT_UInt ia = FT_Get_Char_Index(face, Windows1252ToUnicode(a));
            for (int b = kFirst; b < 256; ++b) {
                if (!mPresent[b] || !quotable(b)) continue;
                FT_Vector k{};
                if (FT_Get_Kerning(face, ia, FT_Get_Char_Index(face, Windows1252ToUnicode(b)), FT_KERNING_DEFAULT, &k) != 0)
                    continue;
                const int pixels = int(std::lround(k.x / 64.0));
                if (pixels != 0) mKerning[{a, b}] = pixels;
            }
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    // Cells of one height: the baseline sits at pad + ascender in every cell.
    mAscent = pad + ascender;
    const int cellH = ascender + descender + 2 * pad;
    int x = 0, y = 0;
    for (int code = kFirst; code < 256; ++code) {
        if (!mPresent[code]) continue;
        Glyph& gl = mGlyphs[code];
        gl.w = bitmaps[code].w + 2 * pad;
        gl.h = cellH;
        if (x + gl.w > kAtlasWidth) x = 0, y += cellH;
        gl.x = x;
        gl.y = y;
        gl.offsetX = bitmaps[code].left - pad;
        // wide rims need a pixel more between letters; a one-pixel rim fits the side bearings
        gl.advance = bitmaps[code].advance + (style.outlineRadius > 1 ? 1 : 0);
        x += gl.w;
    }
    mWidth = kAtlasWidth;
    mHeight = y + cellH;
    mPixels.assign(size_t(mWidth) * mHeight, 0);

    // Per cell: coverage of the fill, and of the outline (the fill grown by the radius, plus the shadow).
    const int r = style.outlineRadius;
    for (int code = kFirst; code < 256; ++code) {
        if (!mPresent[code]) continue;
        const Glyph& gl = mGlyphs[code];
        const Bitmap& b = bitmaps[code];
        std::vector<float> fill(size_t(gl.w) * gl.h, 0.f), rim(size_t(gl.w) * gl.h, 0.f);
        const int ox = pad, oy = mAscent - b.top;
        for (int by = 0; by < b.h; ++by)
            for (int bx = 0; bx < b.w; ++bx) {
                const int cx = ox + bx, cy = oy + by;
                if (cx < 0 || cy < 0 || cx >= gl.w || cy >= gl.h) continue;
                fill[size_t(cy) * gl.w + cx] = b.alpha[size_t(by) * b.w + bx] / 255.f;
            }
        if (r > 0 || style.shadowOffset > 0) {
            for (int cy = 0; cy < gl.h; ++cy)
                for (int cx = 0; cx < gl.w; ++cx) {
                    float best = 0;
                    for (int dy = -r; dy <= r + style.shadowOffset; ++dy)
                        for (int dx = -r; dx <= r + style.shadowOffset; ++dx) {
                            // a disc of the radius, stretched down-right by the shadow
                            const int ddx = dx > 0 ? std::max(0, dx - style.shadowOffset) : dx;
                            const int ddy = dy > 0 ? std::max(0, dy - style.shadowOffset) : dy;
                            if (ddx * ddx + ddy * ddy > r * r + r) continue;
                            const int sx = cx - dx, sy = cy - dy;
                            if (sx < 0 || sy < 0 || sx >= gl.w || sy >= gl.h) continue;
                            best = std::max(best, fill[size_t(sy) * gl.w + sx]);
                        }
                    rim[size_t(cy) * gl.w + cx] = best;
                }
        }
        for (int cy = 0; cy < gl.h; ++cy) {
            // the gradient runs from the top of the capitals to the baseline
            const float t = std::clamp(float(cy - pad) / float(std::max(1, ascender)), 0.f, 1.f);
            float fc[3], oc[3];
            for (int k = 0; k < 3; ++k) {
                const int shift = 16 - 8 * k;
                fc[k] = (Channel(style.fillTop, shift) * (1 - t) + Channel(style.fillBottom, shift) * t) / 255.f;
                oc[k] = Channel(style.outlineColor, shift) / 255.f;
            }
            for (int cx = 0; cx < gl.w; ++cx) {
                const float a = fill[size_t(cy) * gl.w + cx];
                const float ra = rim[size_t(cy) * gl.w + cx];
                // fill over outline
                const float outA = a + ra * (1 - a);
                float col[3];
                for (int k = 0; k < 3; ++k)
                    col[k] = outA > 0 ? (fc[k] * a + oc[k] * ra * (1 - a)) / outA : 0.f;
                const uint32_t A = uint32_t(std::lround(outA * 255));
                uint32_t px = A << 24;
                for (int k = 0; k < 3; ++k)
                    px |= uint32_t(std::lround(col[k] * 255)) << (16 - 8 * k);
                mPixels[size_t(gl.y + cy) * mWidth + gl.x + cx] = px;
            }
        }
    }
    return true;
}

int GlyphAtlas::Kerning(int first, int second) const {
    auto it = mKerning.find({first, second});
    return it == mKerning.end() ? 0 : it->second;
}

std::string GlyphAtlas::Descriptor(const std::string& imageFile, const std::string& comment) const {
    std::ostringstream chars, rects, offsets, widths;
    bool first = true;
    for (int code = kFirst; code < 256; ++code) {
        if (!mPresent[code]) continue;
        const Glyph& g = mGlyphs[code];
        if (!first) chars << ' ', rects << ' ', offsets << ' ', widths << ' ';
        first = false;
        chars << QuoteChar(code);
        rects << '(' << g.x << ' ' << g.y << ' ' << g.w << ' ' << g.h << ')';
        offsets << '(' << g.offsetX << " 0)";
        widths << g.advance;
    }
    std::ostringstream out;
    out << "# " << comment << "\n";
    out << "CreateLayer Main;\n";
    out << "LayerSetImage Main '" << imageFile << "';\n";
    out << "LayerSetAscent Main " << mAscent << ";\n";
    out << "LayerSetImageMap Main (" << chars.str() << ")\n  (" << rects.str() << ");\n";
    out << "LayerSetCharOffsets Main (" << chars.str() << ")\n  (" << offsets.str() << ");\n";
    out << "LayerSetCharWidths Main (" << chars.str() << ")\n  (" << widths.str() << ");\n";
    if (!mKerning.empty()) {
        std::ostringstream pairs, amounts;
        for (const auto& [pair, pixels] : mKerning) {
            if (pairs.tellp() > 0) pairs << ' ', amounts << ' ';
            pairs << '\'' << char(pair.first) << char(pair.second) << '\'';
            amounts << pixels;
        }
        out << "LayerSetKerningPairs Main (" << pairs.str() << ")\n  (" << amounts.str() << ");\n";
    }
    return out.str();
}

} // namespace FontGen
