#include "engine/app/http/HTTPDemoHooks.h"
#include "engine/app/http/HTTPTransfer.h"
#include "tests/engine/app/http/LoopbackServer.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

using namespace Kivo;
using Kivo::Test::LoopbackServer;

namespace {

const std::string kRequest = "GET /report HTTP/1.1\r\nHost: localhost\r\n\r\n";

HTTPResult WaitForEnd(HTTPTransfer& transfer) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    HTTPResult result = transfer.PollResult();
    while ((result == HTTPResult::InProgress || result == HTTPResult::Idle) &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        result = transfer.PollResult();
    }
    return result;
}

std::string Loopback(int port) { return "127.0.0.1:" + std::to_string(port); }

// Until the server has the whole request: the transfer is then waiting for the answer.
void WaitForRequest(const LoopbackServer& server) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (server.Request().empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_FALSE(server.Request().empty());
}

} // namespace

TEST(HTTPTransferTest, ResponsesEndWithTheirResult) {
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
        bool holdOpen; // a server that keeps the connection: the body's own end must finish the transfer
        HTTPResult result;
        std::string content;
    };
    const Case kCases[] = {
        {"length", {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n", "\r\nhel", "lo"}, true, HTTPResult::Done, "hello"},
        {"chunked with extension",
         {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;name=x\r\nhel", "lo\r", "\n3\r\nabc\r\n0\r\n\r\n"},
         true, HTTPResult::Done, "helloabc"},
        {"header names in any case", {"HTTP/1.0 200 OK\r\ncontent-length:  2\r\n\r\nokEXTRA"}, true,
         HTTPResult::Done, "ok"},
        {"empty body", {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"}, true, HTTPResult::Done, ""},
        {"body to the close", {"HTTP/1.1 200 OK\r\n\r\nall ", "of it"}, false, HTTPResult::Done, "all of it"},
        {"404", {"HTTP/1.1 404 Not Found\r\nContent-Length: 3\r\n\r\nno!"}, true, HTTPResult::NotFound, ""},
        {"302", {"HTTP/1.1 302 Found\r\nLocation: /x\r\n\r\n"}, true, HTTPResult::OtherStatus, ""},
        {"no status line", {"hello\r\n\r\nbody"}, false, HTTPResult::OtherStatus, ""},
        {"nothing at all", {}, false, HTTPResult::OtherStatus, ""},
        {"length cut short", {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabcd"}, false,
         HTTPResult::SocketFailure, "abcd"},
        {"chunks cut short", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n"}, false,
         HTTPResult::SocketFailure, "hello"},
        {"headers cut short", {"HTTP/1.1 200 OK\r\nContent-"}, false, HTTPResult::SocketFailure, ""},
        {"bad chunk size", {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n"}, true,
         HTTPResult::SocketFailure, ""},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        LoopbackServer server(c.pieces, c.holdOpen);
        HTTPTransfer transfer;
        transfer.SendRawRequest(Loopback(server.Port()), kRequest);
        EXPECT_EQ(WaitForEnd(transfer), c.result);
        EXPECT_EQ(transfer.GetContent(), c.content);
        EXPECT_EQ(server.Request(), kRequest);
    }
}

TEST(HTTPTransferTest, UrlGivesHostAndPortOnlyAndTheObjectCanBeReused) {
    LoopbackServer first({"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nA"});
    HTTPTransfer transfer;
    transfer.SendRawRequest("http://127.0.0.1:" + std::to_string(first.Port()) + "/ignored/path", kRequest);
    EXPECT_EQ(WaitForEnd(transfer), HTTPResult::Done);
    EXPECT_EQ(transfer.GetContent(), "A");

    LoopbackServer second({"HTTP/1.1 200 OK\r\nContent-Length: 1\r\n\r\nB"});
    transfer.SendRawRequest(Loopback(second.Port()), kRequest);
    EXPECT_EQ(WaitForEnd(transfer), HTTPResult::Done);
    EXPECT_EQ(transfer.GetContent(), "B");
    transfer.Reset();
    EXPECT_EQ(transfer.PollResult(), HTTPResult::Idle);
    EXPECT_EQ(transfer.GetContent(), "");
}

TEST(HTTPTransferTest, FailuresBeforeAnyResponse) {
    struct Case {
        std::string host;
        HTTPResult result;
    };
    const Case kCases[] = {
        {"no-such-host.invalid", HTTPResult::HostNotFound},
        {Loopback(LoopbackServer::UnusedPort()), HTTPResult::ConnectFailed},
        {"127.0.0.1:0", HTTPResult::ConnectFailed},
        {"127.0.0.1:99999", HTTPResult::ConnectFailed},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.host);
        HTTPTransfer transfer;
        transfer.SendRawRequest(c.host, kRequest);
        EXPECT_EQ(WaitForEnd(transfer), c.result);
    }
}

TEST(HTTPTransferTest, AbortEndsAWaitingTransferQuickly) {
    LoopbackServer server({}, true); // accepts, then never answers
    HTTPTransfer transfer;
    transfer.SendRawRequest(Loopback(server.Port()), kRequest);
    WaitForRequest(server);
    EXPECT_EQ(transfer.PollResult(), HTTPResult::InProgress);
    const auto start = std::chrono::steady_clock::now();
    transfer.Abort();
    EXPECT_EQ(WaitForEnd(transfer), HTTPResult::Aborted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)); // about 100 ms; loose for slow CI
}

TEST(HTTPTransferTest, DestroyingARunningTransferStopsIt) {
    LoopbackServer server({}, true);
    auto transfer = std::make_unique<HTTPTransfer>();
    transfer->SendRawRequest(Loopback(server.Port()), kRequest);
    // Once the request is out, destroy: it must return without the server's help.
    WaitForRequest(server);
    EXPECT_EQ(transfer->PollResult(), HTTPResult::InProgress);
    const auto start = std::chrono::steady_clock::now();
    transfer.reset();
    // Generous for a loaded machine; a destructor waiting on the silent server would never return.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

namespace {

struct Recorded {
    int id;
    HTTPResult result;
    std::string content;
};

class FakeDemo : public HTTPDemoHooks {
public:
    bool playing = false, recording = false;
    std::vector<Recorded> events; // recorded, or waiting to be played
    bool IsPlayingDemo() const override { return playing; }
    bool IsRecordingDemo() const override { return recording; }
    void RecordTransferResult(int id, HTTPResult result, const std::string& content) override {
        events.push_back({id, result, content});
    }
    bool TakeTransferResult(int id, HTTPResult& result, std::string& content) override {
        if (events.empty() || events.front().id != id) return false;
        result = events.front().result;
        content = events.front().content;
        events.erase(events.begin());
        return true;
    }
};

// Installs the fake for one test and always takes it out again.
struct HooksScope {
    explicit HooksScope(HTTPDemoHooks& hooks) { SetHTTPDemoHooks(&hooks); }
    ~HooksScope() { SetHTTPDemoHooks(nullptr); }
};

} // namespace

TEST(HTTPTransferTest, RecordingWritesEachChangeOfResultAndPlaybackReplaysIt) {
    FakeDemo demo;
    HooksScope scope(demo);
    demo.recording = true;
    // The empty first piece delays the answer, so the first poll sees the transfer in progress.
    LoopbackServer server({"", "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\ndata"});
    HTTPTransfer recorded;
    recorded.SendRawRequest(Loopback(server.Port()), kRequest);
    EXPECT_EQ(WaitForEnd(recorded), HTTPResult::Done);
    ASSERT_EQ(demo.events.size(), 2u);
    EXPECT_EQ(demo.events[0].result, HTTPResult::InProgress);
    EXPECT_EQ(demo.events[0].content, ""); // no content while in progress
    EXPECT_EQ(demo.events[1].result, HTTPResult::Done);
    EXPECT_EQ(demo.events[1].content, "data");
    EXPECT_EQ(demo.events[1].id, recorded.GetTransferId());

    // Playback: no connection is made (the port is closed) and the stream gives the answer,
    // only to the transfer whose id it carries.
    demo.recording = false;
    demo.playing = true;
    HTTPTransfer played;
    played.SendRawRequest(Loopback(LoopbackServer::UnusedPort()), kRequest);
    demo.events = {{played.GetTransferId() + 1, HTTPResult::NotFound, ""}};
    EXPECT_EQ(played.PollResult(), HTTPResult::InProgress);
    demo.events = {{played.GetTransferId(), HTTPResult::Done, "from the demo"}};
    EXPECT_EQ(played.PollResult(), HTTPResult::Done);
    EXPECT_EQ(played.GetContent(), "from the demo");
    EXPECT_TRUE(demo.events.empty());
}
