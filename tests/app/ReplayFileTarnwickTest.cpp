// The recording's file format: what is written reads back the same; a file cut anywhere reads as cut
// (or, inside its header, as damaged) and keeps the frames before the cut; a changed byte anywhere is
// found; events out of range are refused rather than handed on.
#include <gtest/gtest.h>

#include <string>

#include "app/ReplayFileTarnwick.h"

namespace {
using F = ReplayFileTarnwick;
using Kind = engine::InputEvent::Kind;

F::Header SampleHeader(bool realClock) {
    F::Header h;
    h.build = "Tarnwick 0.1 test";
    h.contentDigest = 0x0123456789abcdefull;
    // Above 2147483647, so a seed passed through a signed 32-bit value would not come back the
    // same.
    h.seed = 4000000000u;
    h.realClock = realClock;
    h.wallClockStartNs = -5;  // before 1970 reads as well as after
    h.screenWidth = 1280;
    h.screenHeight = 720;
    h.options = {{"autoplay", "1"}, {"games", "3"}};
    // One value of each of three types. The length 5 is given because the string holds a zero
    // byte; without it the constructor would stop after "hat".
    h.store = {{"Coin", 250}, {"Volume", 0.5f}, {"Name", std::string("hat\0x", 5)}};
    h.files = {{"remote-config", "{\"a\": 1}"}};
    return h;
}

// One event of every kind, as the injection calls make them.
std::vector<engine::InputEvent> EveryKind() {
    return {{Kind::Key, 5, true},           {Kind::TouchDown, 0, true, 7, {10.5f, 20}},
            {Kind::TouchMove, 0, true, 7, {11, 21}}, {Kind::TouchUp, 0, false, 7, {12, 22}},
            {Kind::TouchCancel, 0, false, -1},  {Kind::MouseMove, 0, false, 0, {300, 200}},
            {Kind::Wheel, 0, false, 0, {0, -1}}, {Kind::PadAxis, 2, false, 0, {-0.75f, 0}},
            {Kind::PadButton, 3, true},         {Kind::PadConnected, 0, true},
            {Kind::MouseMotion, 0, false, 0, {-4, 3}}, {Kind::Focus, 0, false},
            {Kind::Pause, 0, true},             {Kind::Resize, 0, false, 0, {1024, 576}}};
}

std::string SampleFile(bool realClock, bool ended = true) {
    std::string b = F::Start(SampleHeader(realClock));
    // The first argument of FrameChunk counts the frames skipped since the last frame or check.
    // Two skipped from the start gives frame 3; none skipped after the check at 60 gives frame 61.
    // Keep these numbers in step with the calls, as the reading test expects both.
    F::Frame f1{3, 16667, EveryKind()};
    b += F::FrameChunk(2, realClock, f1);
    b += F::CheckChunk({60, 0xfeedfacecafebeefull});
    F::Frame f2{61, 16000, {{Kind::Key, 9, false}}};
    b += F::FrameChunk(0, realClock, f2);
    // Left out to imitate a recording that stopped between chunks, with everything before it
    // whole.
    if (ended) b += F::EndChunk(90);
    return b;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
    for (bool realClock : {false, true}) {
        const F::Contents c = F::Read(SampleFile(realClock));
        ASSERT_EQ(c.status, F::Status::Complete) << c.why;
        const F::Header want = SampleHeader(realClock);
        EXPECT_EQ(c.header.build, want.build);
        EXPECT_EQ(c.header.contentDigest, want.contentDigest);
        EXPECT_EQ(c.header.seed, want.seed);
        EXPECT_EQ(c.header.realClock, realClock);
        EXPECT_EQ(c.header.wallClockStartNs, want.wallClockStartNs);
        EXPECT_EQ(c.header.options, want.options);
        EXPECT_EQ(c.header.store, want.store);
        EXPECT_EQ(c.header.files, want.files);
        // An ASSERT, because the lines below index into the list.
        ASSERT_EQ(c.frames.size(), 2u);
        EXPECT_EQ(c.frames[0].frame, 3);
        EXPECT_EQ(c.frames[0].events, EveryKind());
        // Frame times are kept only with a real clock; otherwise the 16667 handed to FrameChunk
        // reads back as 0.
        EXPECT_EQ(c.frames[0].micros, realClock ? 16667u : 0u);
        EXPECT_EQ(c.frames[1].frame, 61) << "frames count on from the check before them";
        ASSERT_EQ(c.checks.size(), 1u);
        EXPECT_EQ(c.checks[0].value, 0xfeedfacecafebeefull);
        // Taken from the end chunk: the last frame with events is 61, but the run went on to 90.
        EXPECT_EQ(c.lastFrame, 90);
    }
}

TEST(ReplayFileTest, ACutFileKeepsWhatCameBeforeTheCut) {
    const std::string whole = SampleFile(false);
    const std::size_t headerEnd = F::Start(SampleHeader(false)).size();
    long lastFrame = 0;
    // Stops one byte short of the whole file, so no length tried here may read as complete.
    for (std::size_t n = 0; n < whole.size(); ++n) {
        const F::Contents c = F::Read(whole.substr(0, n));
        ASSERT_NE(c.status, F::Status::Complete) << "cut at " << n;
        EXPECT_FALSE(c.why.empty());
        // From exactly headerEnd on, the header is whole and the file counts as cut, even with no
        // frame in it yet.
        if (n < headerEnd) {
            EXPECT_NE(c.status, F::Status::Cut) << "a file cut inside its header cannot be played; cut at " << n;
            continue;
        }
        ASSERT_EQ(c.status, F::Status::Cut) << "cut at " << n << ": " << c.why;
        // Equal is allowed, because many neighbouring cuts fall inside the same chunk and add
        // nothing.
        EXPECT_GE(c.lastFrame, lastFrame) << "a longer piece never accounts for fewer frames";
        lastFrame = c.lastFrame;
    }
    EXPECT_EQ(F::Read(SampleFile(false, false)).status, F::Status::Cut) << "no end: the run did not finish recording";
}

TEST(ReplayFileTest, AChangedByteAnywhereIsFound) {
    const std::string whole = SampleFile(true);
    for (std::size_t i = 0; i < whole.size(); ++i)
        for (unsigned char mask : {0x01, 0x80, 0xff}) {
            std::string b = whole;
            // XOR with a mask that is not zero changes the byte whatever it held: the lowest bit,
            // the highest, or all eight.
            b[i] = static_cast<char>(b[i] ^ mask);
            const F::Contents c = F::Read(b);
            // Cut is not accepted: a changed byte, even one in a length, must not pass for a
            // recording that merely stopped early.
            EXPECT_TRUE(c.status == F::Status::Damaged || c.status == F::Status::NotARecording)
                << "byte " << i << " ^ " << int(mask) << " read as " << int(c.status) << ": " << c.why;
        }
    struct Case {
        std::string bytes;
        const char* says;
    };
    // The first 8 bytes are the mark and a version byte, so the third case swaps only those and
    // keeps the rest. The last appends everything after them a second time, so data stands behind
    // the end chunk.
    const Case cases[] = {
        {"", "not a Tarnwick recording"},
        {"PNG\r\n\x1a\n\0\0\0", "not a Tarnwick recording"},
        {std::string("TNWKREC\x02", 8) + whole.substr(8), "another format version (2"},
        {whole + whole.substr(8), "follows the end"},
    };
    for (const Case& c : cases) {
        const F::Contents r = F::Read(c.bytes);
        EXPECT_NE(r.status, F::Status::Complete);
        EXPECT_NE(r.why.find(c.says), std::string::npos) << r.why;
    }
}

TEST(ReplayFileTest, EventsOutOfRangeAreRefused) {
    // The index cases use Count itself, which catches a range check that is off by one. For
    // Resize, one side too large is enough.
    const engine::InputEvent bad[] = {
        {Kind::Key, static_cast<int>(engine::KeyCode::Count)},
        {Kind::PadAxis, static_cast<int>(engine::GamepadAxis::Count)},
        {Kind::PadButton, static_cast<int>(engine::GamepadButton::Count)},
        {Kind::Resize, 0, false, 0, {100000, 10}},
        {Kind::MouseMotion, 0, false, 0, {std::numeric_limits<float>::infinity(), 0}},
    };
    for (const engine::InputEvent& e : bad) {
        std::string b = F::Start(SampleHeader(false));
        // FrameChunk writes the bad value without complaint, so the chunk itself is well formed
        // and the refusal has to come from Read checking the event's values.
        b += F::FrameChunk(0, false, {1, 0, {e}});
        const F::Contents c = F::Read(b + F::EndChunk(1));
        EXPECT_EQ(c.status, F::Status::Damaged) << "kind " << int(e.kind);
        EXPECT_NE(c.why.find("holds a frame that does not read"), std::string::npos) << c.why;
    }
}

}  // namespace
