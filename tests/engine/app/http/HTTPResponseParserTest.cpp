#include "engine/app/http/HTTPResponseParser.h"

#include <gtest/gtest.h>

using namespace Kivo;

// Bytes may arrive in any split; one byte at a time is the hardest.
TEST(HTTPResponseParserTest, ByteByByteGivesTheSameBody) {
    struct Case {
        std::string response, body;
        HTTPResponseParser::State state;
    };
    const Case kCases[] = {
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5 ; a=b\r\nhello\r\nA\r\n0123456789\r\n0\r\n\r\n",
         "hello0123456789", HTTPResponseParser::State::Done},
        {"HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabcdef", "abc", HTTPResponseParser::State::Done},
        {"HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999\r\n\r\nxy", "xy",
         HTTPResponseParser::State::NeedMore}, // an impossible length is no length: the body runs to the close
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffffffffff\r\n", "",
         HTTPResponseParser::State::Failed},
        {"HTTP/1.1", "", HTTPResponseParser::State::NeedMore},
        {"HTTP/1.1\r\n", "", HTTPResponseParser::State::Failed}, // a status line too short for a code
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.response);
        HTTPResponseParser parser;
        std::string body;
        for (char byte : c.response) parser.Feed(&byte, 1, body);
        EXPECT_EQ(parser.GetState(), c.state);
        EXPECT_EQ(body, c.body);
    }
}

// A peer that never ends a line, or sends headers without end, fails the
// response instead of growing the buffer: 8 KiB a line, 64 KiB of headers.
TEST(HTTPResponseParserTest, LinesAndHeadersAreBounded) {
    const std::string ok = "HTTP/1.1 200 OK\r\n";
    const std::string longest = "X: " + std::string(8192 - 3, 'a') + "\r\n"; // 8192 bytes before its line end
    struct Case {
        const char* name;
        std::string response;
        HTTPResponseParser::State state;
        HTTPResult failure;
    };
    std::string manyHeaders = ok;
    while (manyHeaders.size() <= 64 * 1024) manyHeaders += "X-Filler: " + std::string(990, 'f') + "\r\n";
    const Case cases[] = {
        {"a line of 8 KiB is read", ok + longest + "Content-Length: 1\r\n\r\nz", HTTPResponseParser::State::Done,
         HTTPResult::Done},
        {"one byte more without its end", ok + "X: " + std::string(8192, 'a'), HTTPResponseParser::State::Failed,
         HTTPResult::OtherStatus},
        {"a status line that never ends", "HTTP/1.1 200 " + std::string(9000, 'k'), HTTPResponseParser::State::Failed,
         HTTPResult::OtherStatus},
        {"headers past 64 KiB", manyHeaders, HTTPResponseParser::State::Failed, HTTPResult::OtherStatus},
        {"a chunk-size line that never ends", ok + "Transfer-Encoding: chunked\r\n\r\n" + std::string(9000, '0'),
         HTTPResponseParser::State::Failed, HTTPResult::SocketFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t piece : {size_t(1), size_t(4096), c.response.size()}) {
            HTTPResponseParser parser;
            std::string body;
            for (size_t at = 0; at < c.response.size(); at += piece)
                parser.Feed(c.response.data() + at, std::min(piece, c.response.size() - at), body);
            EXPECT_EQ(parser.GetState(), c.state) << piece;
            if (c.state == HTTPResponseParser::State::Failed) {
                EXPECT_EQ(parser.GetFailure(), c.failure) << piece;
            }
        }
    }
}
