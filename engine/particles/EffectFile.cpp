#include "engine/particles/EffectFile.h"

#include <cmath>
#include <set>
#include <sstream>

#include "engine/foundation/Common.h"
#include "engine/foundation/PakInterface.h"

namespace PyroParticles {

namespace {

struct Fault {
    int line;
    std::string message;
};

// Splits a line into words; '#' starts a comment.
std::vector<std::string> Words(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    for (char c : line) {
        if (c == '#') break;
        if (c == ' ' || c == '\t') {
            if (!word.empty()) words.push_back(std::move(word));
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(std::move(word));
    return words;
}

bool IsNameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
           c == '.';
}

class Reader {
public:
    explicit Reader(EffectDefinition& out) : def(out) {}

    // Throws Fault at the first problem.
    void Read(const std::string& text) {
        if (text.size() > kMaxFileBytes) throw Fault{0, "file is larger than 1 MB"};
        std::istringstream stream(text);
        std::string raw;
        while (std::getline(stream, raw)) {
            ++lineNo;
            if (!raw.empty() && raw.back() == '\r') raw.pop_back();
            if (raw.size() > kMaxLineBytes) Fail("line is longer than 1024 bytes");
            for (char c : raw)
                if ((unsigned char)c < 32 && c != '\t') Fail("control character in line");
            const std::vector<std::string> words = Words(raw);
            if (lineNo == 1) {
                if (words.size() != 2 || words[0] != kEffectFileHeader)
                    Fail("first line must be \"kivo-particles 1\"");
                if (words[1] != std::to_string(kEffectFileVersion)) Fail("unsupported version " + words[1]);
                continue;
            }
            if (words.empty()) continue;
            if (current)
                EmitterLine(words);
            else
                TopLine(words);
        }
        if (lineNo == 0) Fail("file is empty");
        if (current) Fail("emitter " + std::to_string(current->number) + " has no \"end\"");
    }

private:
    [[noreturn]] void Fail(const std::string& message) const { throw Fault{lineNo, message}; }

    void Count(const std::vector<std::string>& w, size_t least, size_t most) const {
        if (w.size() < least + 1 || w.size() > most + 1)
            Fail("\"" + w[0] + "\" takes " +
                 (least == most ? std::to_string(least) : std::to_string(least) + " to " + std::to_string(most)) +
                 " values");
    }

    float Number(const std::string& word, double low, double high) const {
        double value = 0;
        if (word.size() > 32 || !Kivo::StringToDouble(word, &value) || !std::isfinite(value))
            Fail("\"" + word + "\" is not a number");
        if (value < low || value > high) {
            std::ostringstream range;
            range << "value " << word << " outside " << low << " .. " << high;
            Fail(range.str());
        }
        return float(value);
    }

    int Integer(const std::string& word, int low, int high) const {
        int value = 0;
        bool digits = !word.empty() && word.size() <= 9;
        for (size_t i = 0; i < word.size() && digits; ++i)
            digits = (word[i] >= '0' && word[i] <= '9') || (i == 0 && word[i] == '-' && word.size() > 1);
        if (!digits || !Kivo::StringToInt(word, &value)) Fail("\"" + word + "\" is not a whole number");
        if (value < low || value > high)
            Fail("value " + word + " outside " + std::to_string(low) + " .. " + std::to_string(high));
        return value;
    }

    std::string Name(const std::string& word) const {
        if (word.size() > 64) Fail("name longer than 64 characters");
        for (char c : word)
            if (!IsNameChar(c)) Fail("name \"" + word + "\" may hold only letters, digits, '_', '-' and '.'");
        return word;
    }

    // A data-set path: relative, no way out of the data set, no odd characters.
    std::string Path(const std::string& word) const {
        bool ok = !word.empty() && word.size() <= 200 && word[0] != '/' && word.back() != '/';
        for (char c : word) ok = ok && (IsNameChar(c) || c == '/');
        ok = ok && ("/" + word + "/").find("/../") == std::string::npos &&
             ("/" + word + "/").find("/./") == std::string::npos && word.find("//") == std::string::npos;
        if (!ok) Fail("texture path \"" + word + "\" must be a relative path of the data set");
        return word;
    }

    void TopLine(const std::vector<std::string>& w) {
        if (w[0] == "texture") {
            Count(w, 4, 4);
            if (int(def.textures.size()) >= kMaxTextures) Fail("more than 64 textures");
            TextureDef texture;
            texture.name = Name(w[1]);
            for (const TextureDef& other : def.textures)
                if (other.name == texture.name) Fail("texture \"" + texture.name + "\" declared twice");
            texture.path = Path(w[2]);
            texture.columns = Integer(w[3], 1, 16);
            texture.rows = Integer(w[4], 1, 16);
            texture.line = lineNo;
            def.textures.push_back(std::move(texture));
        } else if (w[0] == "emitter") {
            Count(w, 2, 2);
            if (int(def.emitters.size()) >= kMaxEmitters) Fail("more than 256 emitters");
            EmitterDef emitter;
            emitter.number = Integer(w[1], 0, kMaxEmitters - 1);
            emitter.name = Name(w[2]);
            for (const EmitterDef& other : def.emitters) {
                if (other.number == emitter.number) Fail("emitter number " + w[1] + " used twice");
                if (other.name == emitter.name) Fail("emitter name \"" + emitter.name + "\" used twice");
            }
            emitter.line = lineNo;
            def.emitters.push_back(std::move(emitter));
            current = &def.emitters.back();
            keys.clear();
        } else if (w[0] == "end") {
            Fail("\"end\" outside an emitter");
        } else {
            Fail("unknown statement \"" + w[0] + "\"");
        }
    }

    void EmitterLine(const std::vector<std::string>& w) {
        EmitterDef& e = *current;
        const std::string& key = w[0];
        if (key == "end") {
            Count(w, 0, 0);
            if (e.colorKeys.empty()) e.colorKeys.push_back(ColorKey{});
            if (e.alphaKeys.empty()) e.alphaKeys.push_back(AlphaKey{});
            current = nullptr;
            return;
        }
        if (key != "color" && key != "alpha" && !keys.insert(key).second) Fail("\"" + key + "\" given twice");
        if (key == "rate") {
            Count(w, 1, 1);
            e.rate = Number(w[1], 0, 10000);
        } else if (key == "burst") {
            Count(w, 1, 2);
            e.burst = Integer(w[1], 0, 4096);
            if (w.size() > 2) e.burstEvery = Number(w[2], 0, 3600);
            if (e.burstEvery > 0 && e.burstEvery < 0.01f) Fail("bursts must be at least 0.01 seconds apart");
        } else if (key == "burst_spread") {
            Count(w, 1, 1);
            e.burstSpread = Number(w[1], 0, 2000);
        } else if (key == "emit_time") {
            Count(w, 1, 1);
            e.emitTime = w[1] == "alive" ? -1 : Number(w[1], 0, 3600);
        } else if (key == "trail") {
            Count(w, 1, 1);
            e.trailSpacing = Number(w[1], 0, 1000);
            if (e.trailSpacing > 0 && e.trailSpacing < 1) Fail("trail spacing must be 0 or at least 1 pixel");
        } else if (key == "shape") {
            Count(w, 1, 3);
            if (w[1] == "point") {
                Count(w, 1, 1);
                e.shape = EmitterShape::Point;
            } else if (w[1] == "circle") {
                Count(w, 2, 2);
                e.shape = EmitterShape::Circle;
                e.shapeSize = Number(w[2], 0, 2000);
            } else if (w[1] == "line") {
                Count(w, 3, 3);
                e.shape = EmitterShape::Line;
                e.shapeSize = Number(w[2], 0, 4000);
                e.shapeAngle = Number(w[3], -360, 360);
            } else {
                Fail("unknown shape \"" + w[1] + "\"");
            }
        } else if (key == "life") {
            Range(w, 0.01, 60, e.lifeMin, e.lifeMax);
        } else if (key == "speed") {
            Range(w, 0, 5000, e.speedMin, e.speedMax);
        } else if (key == "direction") {
            Range(w, -720, 720, e.directionMin, e.directionMax);
        } else if (key == "gravity") {
            Count(w, 2, 2);
            e.gravityX = Number(w[1], -10000, 10000);
            e.gravityY = Number(w[2], -10000, 10000);
        } else if (key == "drag") {
            Count(w, 1, 1);
            e.drag = Number(w[1], 0, 50);
        } else if (key == "size") {
            Count(w, 2, 3);
            e.sizeStart = Number(w[1], 0, 1024);
            e.sizeEnd = Number(w[2], 0, 1024);
            if (w.size() > 3) e.sizeVariation = Number(w[3], 0, 1);
        } else if (key == "angle") {
            Range(w, -3600, 3600, e.angleMin, e.angleMax);
        } else if (key == "spin") {
            Range(w, -7200, 7200, e.spinMin, e.spinMax);
        } else if (key == "color") {
            Count(w, 4, 4);
            if (int(e.colorKeys.size()) >= kMaxColorKeys) Fail("more than 8 colour keys");
            ColorKey k;
            k.time = KeyTime(w[1], e.colorKeys.empty() ? -1.0f : e.colorKeys.back().time);
            k.red = Number(w[2], 0, 255);
            k.green = Number(w[3], 0, 255);
            k.blue = Number(w[4], 0, 255);
            e.colorKeys.push_back(k);
        } else if (key == "alpha") {
            Count(w, 2, 2);
            if (int(e.alphaKeys.size()) >= kMaxColorKeys) Fail("more than 8 alpha keys");
            AlphaKey k;
            k.time = KeyTime(w[1], e.alphaKeys.empty() ? -1.0f : e.alphaKeys.back().time);
            k.alpha = Number(w[2], 0, 255);
            e.alphaKeys.push_back(k);
        } else if (key == "texture") {
            Count(w, 1, 1);
            e.texture = -1;
            for (size_t i = 0; i < def.textures.size(); ++i)
                if (def.textures[i].name == w[1]) e.texture = int(i);
            if (e.texture < 0) Fail("texture \"" + w[1] + "\" is not declared");
        } else if (key == "anim") {
            Count(w, 1, 2);
            if (w[1] == "still")
                e.animation = CelAnimation::Still;
            else if (w[1] == "random")
                e.animation = CelAnimation::Random;
            else if (w[1] == "life")
                e.animation = CelAnimation::Life;
            else if (w[1] == "loop")
                e.animation = CelAnimation::Loop;
            else
                Fail("unknown animation \"" + w[1] + "\"");
            if (e.animation == CelAnimation::Loop) {
                Count(w, 2, 2);
                e.animationFps = Number(w[2], 0.1, 120);
            } else {
                Count(w, 1, 1);
            }
        } else if (key == "blend") {
            Count(w, 1, 1);
            if (w[1] == "normal")
                e.additive = false;
            else if (w[1] == "additive")
                e.additive = true;
            else
                Fail("unknown blend \"" + w[1] + "\"");
        } else {
            Fail("unknown key \"" + key + "\"");
        }
    }

    void Range(const std::vector<std::string>& w, double low, double high, float& min, float& max) const {
        Count(w, 2, 2);
        min = Number(w[1], low, high);
        max = Number(w[2], low, high);
        if (min > max) Fail("\"" + w[0] + "\" minimum above its maximum");
    }

    float KeyTime(const std::string& word, float previous) const {
        const float time = Number(word, 0, 1);
        if (time <= previous) Fail("key times must rise");
        return time;
    }

    EffectDefinition& def;
    EmitterDef* current = nullptr;
    std::set<std::string> keys;
    int lineNo = 0;
};

} // namespace

bool ParseEffectText(const std::string& text, const std::string& displayName, EffectDefinition& out,
                     std::string& error) {
    EffectDefinition def;
    try {
        Reader(def).Read(text);
    } catch (const Fault& fault) {
        error = displayName + ":" + std::to_string(fault.line) + ": " + fault.message;
        out = EffectDefinition{};
        return false;
    }
    out = std::move(def);
    error.clear();
    return true;
}

bool ReadEffectFile(const std::string& path, EffectDefinition& out, std::string& error) {
    const std::string displayName = Kivo::GetFileName(path);
    out = EffectDefinition{};
    Kivo::PakFileHandle* file = Kivo::PakFileOpen(path, "rb");
    if (!file) {
        error = displayName + ":0: cannot open the file";
        return false;
    }
    std::string text;
    char chunk[4096];
    size_t got;
    while ((got = Kivo::PakFileRead(chunk, 1, sizeof chunk, file)) > 0) {
        text.append(chunk, got);
        if (text.size() > kMaxFileBytes) break;
    }
    Kivo::PakFileClose(file);
    return ParseEffectText(text, displayName, out, error);
}

} // namespace PyroParticles
