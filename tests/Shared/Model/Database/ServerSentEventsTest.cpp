#include "Shared/Model/Database/ServerSentEvents.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Tavorin::Tessaro::Shared::Model::Database {
namespace {

const std::string STREAM =
    "event: put\r\ndata: {\"path\":\"/\",\"data\":{\"a\":1}}\r\n\r\n"
    ": a comment line\n"
    "event: keep-alive\ndata: null\n\n"
    "data: first\ndata: second\n\n"
    "event: cancel\n\n";

const std::vector<ServerSentEvent> EXPECTED = {
    {"put", R"({"path":"/","data":{"a":1}})"}, {"keep-alive", "null"}, {"message", "first\nsecond"}, {"cancel", ""}};

std::vector<ServerSentEvent> ReadInPiecesOf(std::size_t size) {
    ServerSentEvents reader;
    std::vector<ServerSentEvent> events;
    for (std::size_t at = 0; at < STREAM.size(); at += size)
        for (auto& event : reader.Feed(std::string_view(STREAM).substr(at, size))) events.push_back(std::move(event));
    return events;
}

// The network cuts the stream anywhere: inside a field name, between "\r" and "\n", between events.
TEST(ServerSentEventsTest, theSameEventsComeWhereverThePiecesEnd) {
    for (const std::size_t size : {STREAM.size(), std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{13}}) {
        const auto events = ReadInPiecesOf(size);
        ASSERT_EQ(events.size(), EXPECTED.size()) << "pieces of " << size;
        for (std::size_t i = 0; i < events.size(); ++i) {
            EXPECT_EQ(events[i].name, EXPECTED[i].name) << "pieces of " << size << ", event " << i;
            EXPECT_EQ(events[i].data, EXPECTED[i].data) << "pieces of " << size << ", event " << i;
        }
    }
}

TEST(ServerSentEventsTest, aResetDropsTheHalfReadEvent) {
    ServerSentEvents reader;
    EXPECT_TRUE(reader.Feed("event: put\ndata: {\"pa").empty());
    reader.Reset();
    const auto events = reader.Feed("event: keep-alive\ndata: null\n\n");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "keep-alive");
    EXPECT_EQ(events[0].data, "null");
}

TEST(ServerSentEventsTest, anEventPastTheLimitIsDroppedWholeAndToldOnceAndTheNextOneIsRead) {
    ServerSentEvents reader;
    EXPECT_TRUE(reader.Feed("event: put\ndata: ").empty());
    // Sent in pieces, as it arrives: each piece is searched once, not the whole line again.
    const std::string piece(64 * 1024, 'x');
    for (std::size_t sent = 0; sent <= ServerSentEvents::MAX_PENDING; sent += piece.size()) EXPECT_TRUE(reader.Feed(piece).empty());
    EXPECT_TRUE(reader.TakeDropped());
    EXPECT_FALSE(reader.TakeDropped()) << "told once";
    // The end of the dropped event's line and its blank line are no event of their own.
    auto events = reader.Feed("xxxx\ndata: more\n\nevent: keep-alive\ndata: null\n\n");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "keep-alive");
    EXPECT_FALSE(reader.TakeDropped());
}

}  // namespace
}  // namespace Tavorin::Tessaro::Shared::Model::Database
