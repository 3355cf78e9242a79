#pragma once

// Faces installed in the system, found by name, weight and slant, measured and
// rendered as 8-bit coverage. Text is Windows-1252, one byte a character.

#include <cstdint>
#include <memory>
#include <string>

namespace Kivo::Platform {

struct SystemFontRequest {
    std::string faceName;
    int pixelHeight = 0; // the character (em) height in pixels, not the cell height
    bool bold = false;
    bool italic = false;
    bool underline = false;
};

// Later requests for this face name use the file, before any system lookup
// (tests and tools pin a font file this way). An empty path removes the entry.
void RegisterFontFile(const std::string& faceName, const std::string& path);

// The free face that stands in for a face name the data uses ("Arial" gives
// "Liberation Sans"); other names come back unchanged.
std::string SubstituteFaceName(const std::string& faceName);

class SystemFont {
public:
    // Null only when no face at all can be found or opened.
    static std::unique_ptr<SystemFont> Open(const SystemFontRequest& request);
    ~SystemFont();
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    const SystemFontRequest& GetRequest() const;
    const std::string& GetFilePath() const;
    // Pixels above the baseline, below it, and their sum (the cell height).
    int GetAscent() const;
    int GetDescent() const;
    int GetHeight() const { return GetAscent() + GetDescent(); }
    // Sum of the characters' whole-pixel advances; no kerning, as the system text calls measure.
    int TextWidth(const std::string& text) const;
    // Adds the coverage (0-255) of the text, left edge at x and cell top at y,
    // into a width x height buffer of one byte a pixel; ink outside is dropped.
    void RenderCoverage(const std::string& text, int x, int y, uint8_t* coverage, int width, int height) const;

private:
    struct Impl;
    explicit SystemFont(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> mImpl;
};

} // namespace Kivo::Platform
