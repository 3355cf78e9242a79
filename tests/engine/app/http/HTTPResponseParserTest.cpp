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
