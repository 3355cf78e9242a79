// Reads a generated 1 MB data file shaped like the game's level tables with
// the engine's XMLParser (through the file layer, from disk) and with expat,
// and prints how many times slower the engine's reader is.

#include "bench/support/RatioReporter.h"
#include "engine/foundation/XMLParser.h"

#include <benchmark/benchmark.h>
#include <expat.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::string MakeDataFile() {
    std::string text = "<?xml version=\"1.0\"?>\n<!-- level tables -->\n<Levels>\n";
    for (int level = 0; text.size() < 1024 * 1024; ++level) {
        const std::string n = std::to_string(level);
        text += "\t<Level id=\"" + n + "\" stage=\"" + std::to_string(level / 10) + "\" duration=\"" +
                std::to_string(180 + level % 60) + "\" money=\"" + std::to_string(500 + 25 * level) + "\">\n";
        text += "\t\t<Tasks>\n\t\t\t<Task type=\"money\" value=\"" + std::to_string(1000 + level * 7) +
                "\"/>\n\t\t\t<Task type=\"served\" value=\"" + std::to_string(20 + level % 15) + "\"/>\n\t\t</Tasks>\n";
        text += "\t\t<Clients>\n";
        for (int client = 0; client < 8; ++client)
            text += "\t\t\t<Client time=\"" + std::to_string(client * 4500) + "\" kind=\"" + std::to_string(client % 5) +
                    "\" order=\"burger_" + std::to_string(client % 3) + ",juice,cake\" patience=\"0.75\"/>\n";
        text += "\t\t</Clients>\n";
        text += "\t\t<Intro>Level " + n + ": serve the lunch rush &amp; keep  every client smiling.</Intro>\n";
        text += "\t</Level>\n";
    }
    text += "</Levels>\n";

    char path[] = "/tmp/bench_xml-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
    close(fd);
    return path;
}

const std::string& DataFile() {
    static const std::string path = MakeDataFile();
    return path;
}

void BM_XMLParser(benchmark::State& state) {
    size_t elements = 0;
    for (auto _ : state) {
        Kivo::XMLParser parser;
        if (!parser.OpenFile(DataFile())) std::abort();
        Kivo::XMLElement element;
        while (parser.ReadElement(element)) {
            elements += 1 + element.mAttributes.size();
        }
        if (parser.HasFailed()) std::abort();
    }
    benchmark::DoNotOptimize(elements);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * std::filesystem::file_size(DataFile()));
}
BENCHMARK(BM_XMLParser)->Unit(benchmark::kMillisecond);

void BM_Expat(benchmark::State& state) {
    size_t elements = 0;
    for (auto _ : state) {
        XML_Parser parser = XML_ParserCreate(nullptr);
        XML_SetUserData(parser, &elements);
        XML_SetElementHandler(
            parser,
            [](void* data, const XML_Char*, const XML_Char** attributes) {
                size_t& count = *static_cast<size_t*>(data);
                ++count;
                for (int i = 0; attributes[i]; i += 2) ++count;
            },
            [](void* data, const XML_Char*) { ++*static_cast<size_t*>(data); });
        XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char*, int) { ++*static_cast<size_t*>(data); });
        FILE* file = std::fopen(DataFile().c_str(), "rb");
        if (!file) std::abort();
        for (;;) {
            void* block = XML_GetBuffer(parser, 64 * 1024);
            const size_t got = std::fread(block, 1, 64 * 1024, file);
            if (XML_ParseBuffer(parser, static_cast<int>(got), got == 0) == XML_STATUS_ERROR) std::abort();
            if (got == 0) break;
        }
        std::fclose(file);
        XML_ParserFree(parser);
    }
    benchmark::DoNotOptimize(elements);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * std::filesystem::file_size(DataFile()));
}
BENCHMARK(BM_Expat)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    KivoBench::RatioReporter reporter;
    KivoBench::RunBenchmarks(argc, argv, reporter);
    std::remove(DataFile().c_str());
    reporter.PrintRatio("BM_XMLParser", "BM_Expat", "XMLParser / expat time ratio");
    return 0;
}
