/*
 * Turns a run's header, frames and check values into the recording's bytes and back. Out and In
 * are matching sets of primitives, so a writing routine and its reader must handle the same fields
 * in the same order, and Chunk wraps each payload in its checks. The writing calls keep no state;
 * the caller joins their results in order. Read walks the chunks, carrying the last accounted
 * frame forward as the base for the next frame's number, and stops at the first chunk that is
 * short or wrong, leaving in Contents what it had decoded.
 */
#include "app/ReplayFileTarnwick.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace {
using Kind = engine::InputEvent::Kind;

// Limits a reader holds a file to: past them it is damage, not a long game.
constexpr std::uint64_t kMaxCount = 1u << 20;      // events in a frame, entries in a list
constexpr std::uint64_t kMaxString = 8u << 20;     // bytes of one string
// Needs a 64-bit long. At 60 frames a second this is about 580 years, and sums of two such numbers
// stay far from overflow.
constexpr long kMaxFrames = 1L << 40;              // frames in one run
// Whole numbers up to this size are exact in a float, which is how ReadEvent returns them.
constexpr int kMaxScreenSide = 1 << 16;

class Out {
public:
    std::string bytes;
    void U8(std::uint8_t v) { bytes.push_back(static_cast<char>(v)); }
    // Writes seven bits at a time, lowest first; a set top bit says another byte follows. 300
    // becomes AC 02: its low seven bits are 44, or AC with the top bit, and 300 >> 7 is 2. Values
    // below 128 take one byte.
    void Varint(std::uint64_t v) {
        while (v >= 0x80) {
            U8(static_cast<std::uint8_t>(v | 0x80));
            v >>= 7;
        }
        U8(static_cast<std::uint8_t>(v));
    }
    // Folds the sign into the lowest bit, so that small negative numbers stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3. Without this, -1 would take ten bytes as a varint.
    void Signed(std::int64_t v) { Varint((static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63)); }
    // Shifts rather than a memory copy make the order little-endian on any machine.
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    void U64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
    }
    // The bit pattern is kept, so the value comes back exactly.
    void F32(float f) { U32(std::bit_cast<std::uint32_t>(f)); }
    void Str(const std::string& s) {
        Varint(s.size());
        bytes += s;
    }
};

// Reads from memory it does not own, which must outlive it. A failure clears ok for good, so a
// caller may read several fields and test ok once, as long as it does not act on the values before
// that. The position never passes end_.
class In {
public:
    In(const char* p, std::size_t n) : p_(p), end_(p + n) {}
    bool ok = true;
    bool empty() const { return p_ == end_; }
    std::uint8_t U8() {
        if (p_ == end_) return Fail(), 0;
        return static_cast<std::uint8_t>(*p_++);
    }
    // Ten bytes at most, at shifts 0 to 63; if the tenth still has its top bit set, the number is
    // refused. Running out of bytes fails in U8 and gives 0.
    std::uint64_t Varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = U8();
            if (!ok) return 0;
            v |= static_cast<std::uint64_t>(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        return Fail(), 0;
    }
    std::int64_t Signed() {
        const std::uint64_t v = Varint();
        // Undoes the folding: 5 has its lowest bit set, so 5 >> 1 = 2 is XORed with -1, which
        // gives -3.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    // Past the end the missing bytes read as 0 and ok is false, so the result counts only after ok
    // is tested.
    std::uint32_t U32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(U8()) << (8 * i);
        return v;
    }
    std::uint64_t U64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(U8()) << (8 * i);
        return v;
    }
    float F32() {
        const float f = std::bit_cast<float>(U32());
        // Infinities and NaN are refused for event values; ReadHeader takes the store's floats
        // through U32 instead, where they are allowed.
        if (!std::isfinite(f)) Fail();
        return f;
    }
    std::string Str() {
        const std::uint64_t n = Varint();
        // The length is compared with the bytes that are left before the string is made, so a
        // damaged length cannot cause a huge allocation or a read past the end.
        if (!ok || n > kMaxString || n > static_cast<std::uint64_t>(end_ - p_)) return Fail(), std::string();
        std::string s(p_, static_cast<std::size_t>(n));
        p_ += n;
        return s;
    }
    // Gives 0 after a failure, so a loop over the count does not start.
    std::uint64_t Count() {
        const std::uint64_t n = Varint();
        if (n > kMaxCount) Fail();
        return ok ? n : 0;
    }
    void Fail() { ok = false; }

private:
    const char* p_;
    const char* end_;
};

// The second CRC continues from that of the type and length, which equals one CRC over all three
// parts. The header check of its own lets Read verify the length before using it. EndChunk(300)
// gives 9 bytes: type, length 2, header check, payload AC 02 and four bytes of CRC.
std::string Chunk(ReplayFileTarnwick::ChunkType type, const std::string& payload) {
    Out head;
    head.U8(static_cast<std::uint8_t>(type));
    head.Varint(payload.size());
    const std::uint32_t headCrc = ReplayFileTarnwick::Crc32(head.bytes);
    Out out;
    out.bytes = head.bytes;
    out.U8(static_cast<std::uint8_t>(headCrc));
    out.bytes += payload;
    out.U32(ReplayFileTarnwick::Crc32(payload, ReplayFileTarnwick::Crc32(head.bytes)));
    return out.bytes;
}

// These four tests decide which fields an event of each kind has in the file. WriteEvent and
// ReadEvent both ask them, so a changed answer changes the format.
bool HasSource(Kind k) {
    return k == Kind::TouchDown || k == Kind::TouchMove || k == Kind::TouchUp || k == Kind::TouchCancel;
}
// TouchCancel has a source but no point. PadAxis is missing too, since it stores x alone.
bool HasPoint(Kind k) {
    return k == Kind::TouchDown || k == Kind::TouchMove || k == Kind::TouchUp || k == Kind::MouseMove ||
           k == Kind::Wheel || k == Kind::MouseMotion;
}
bool HasCode(Kind k) { return k == Kind::Key || k == Kind::PadAxis || k == Kind::PadButton; }
bool HasDown(Kind k) {
    return k == Kind::Key || k == Kind::PadButton || k == Kind::PadConnected || k == Kind::Focus || k == Kind::Pause;
}

// A touch's down state is not written, as ReadEvent can tell it from the kind. Negative codes
// become 0, because a varint has no sign.
void WriteEvent(Out& out, const engine::InputEvent& e) {
    out.U8(static_cast<std::uint8_t>(e.kind));
    if (HasCode(e.kind)) out.Varint(static_cast<std::uint64_t>(std::max(e.code, 0)));
    if (HasDown(e.kind)) out.U8(e.down ? 1 : 0);
    if (HasSource(e.kind)) out.Signed(e.source);
    if (HasPoint(e.kind)) {
        out.F32(e.value.x);
        out.F32(e.value.y);
    }
    if (e.kind == Kind::PadAxis) out.F32(e.value.x);
    if (e.kind == Kind::Resize) {
        // The size is stored in whole pixels, so a fraction is dropped. With 0 as the first
        // argument, max also turns a NaN into 0, since 0 < NaN is false.
        out.Varint(static_cast<std::uint64_t>(std::max(0.0f, e.value.x)));
        out.Varint(static_cast<std::uint64_t>(std::max(0.0f, e.value.y)));
    }
}

// What the injection calls would have made: the same fields, the unused ones at their defaults.
bool ReadEvent(In& in, engine::InputEvent& e) {
    const std::uint8_t kind = in.U8();
    // The range is tested before the cast, so the value always names a kind below Count.
    if (!in.ok || kind >= static_cast<std::uint8_t>(Kind::Count)) return false;
    e = {};
    e.kind = static_cast<Kind>(kind);
    if (HasCode(e.kind)) {
        const std::uint64_t code = in.Varint();
        const std::uint64_t limit = e.kind == Kind::Key         ? static_cast<std::uint64_t>(engine::KeyCode::Count)
                                    : e.kind == Kind::PadAxis ? static_cast<std::uint64_t>(engine::GamepadAxis::Count)
                                                              : static_cast<std::uint64_t>(engine::GamepadButton::Count);
        // Each kind of code has its own limit, and a code equal to Count is already out of range.
        if (code >= limit) return false;
        e.code = static_cast<int>(code);
    }
    if (HasDown(e.kind)) {
        const std::uint8_t d = in.U8();
        if (d > 1) return false;
        e.down = d == 1;
    }
    // Restores what WriteEvent left out; TouchUp and TouchCancel keep the default.
    if (e.kind == Kind::TouchDown || e.kind == Kind::TouchMove) e.down = true;
    if (HasSource(e.kind)) e.source = in.Signed();
    if (HasPoint(e.kind)) {
        e.value.x = in.F32();
        e.value.y = in.F32();
    }
    if (e.kind == Kind::PadAxis) e.value.x = in.F32();
    if (e.kind == Kind::Resize) {
        const std::uint64_t w = in.Varint(), h = in.Varint();
        if (w > kMaxScreenSide || h > kMaxScreenSide) return false;
        e.value = {static_cast<float>(w), static_cast<float>(h)};
    }
    // The fields above are read without a test of their own, so a payload that ended early, or a
    // float that is not finite, shows here.
    return in.ok;
}

void WritePairs(Out& out, const std::vector<std::pair<std::string, std::string>>& pairs) {
    out.Varint(pairs.size());
    for (const auto& [k, v] : pairs) {
        out.Str(k);
        out.Str(v);
    }
}

bool ReadPairs(In& in, std::vector<std::pair<std::string, std::string>>& pairs) {
    const std::uint64_t n = in.Count();
    // Stops at the first failed read, so a count larger than the data costs one bad entry, and the
    // false result makes the caller drop the list.
    for (std::uint64_t i = 0; i < n && in.ok; ++i) {
        std::string k = in.Str();
        std::string v = in.Str();
        pairs.emplace_back(std::move(k), std::move(v));
    }
    return in.ok;
}

// ReadHeader takes these fields in this order, without names or tags, so both must change
// together.
std::string HeaderPayload(const ReplayFileTarnwick::Header& h) {
    Out out;
    out.Str(h.build);
    out.U64(h.contentDigest);
    out.Varint(h.seed);
    out.U8(h.realClock ? 1 : 0);
    out.Signed(h.wallClockStartNs);
    out.Varint(static_cast<std::uint64_t>(std::max(h.screenWidth, 0)));
    out.Varint(static_cast<std::uint64_t>(std::max(h.screenHeight, 0)));
    WritePairs(out, h.options);
    out.Varint(h.store.size());
    for (const auto& [key, value] : h.store) {
        out.Str(key);
        // The variant's index is the type tag: 0 for int, 1 for float, 2 for string. Reordering
        // the alternatives of StoreValue would change the format.
        out.U8(static_cast<std::uint8_t>(value.index()));
        if (const int* i = std::get_if<int>(&value)) out.Signed(*i);
        else if (const float* f = std::get_if<float>(&value)) out.U32(std::bit_cast<std::uint32_t>(*f));
        else out.Str(std::get<std::string>(value));
    }
    WritePairs(out, h.files);
    return out.bytes;
}

bool ReadHeader(In& in, ReplayFileTarnwick::Header& h) {
    h.build = in.Str();
    h.contentDigest = in.U64();
    const std::uint64_t seed = in.Varint();
    // Tested before narrowing, so that a larger number is refused instead of losing its upper
    // bits.
    if (seed > 0xffffffffu) return false;
    h.seed = static_cast<std::uint32_t>(seed);
    const std::uint8_t clock = in.U8();
    if (clock > 1) return false;
    h.realClock = clock == 1;
    h.wallClockStartNs = in.Signed();
    const std::uint64_t w = in.Varint(), hgt = in.Varint();
    if (w > kMaxScreenSide || hgt > kMaxScreenSide) return false;
    h.screenWidth = static_cast<int>(w);
    h.screenHeight = static_cast<int>(hgt);
    if (!ReadPairs(in, h.options)) return false;
    const std::uint64_t n = in.Count();
    for (std::uint64_t i = 0; i < n && in.ok; ++i) {
        std::string key = in.Str();
        const std::uint8_t type = in.U8();
        if (type == 0) h.store.emplace_back(std::move(key), static_cast<int>(in.Signed()));
        else if (type == 1) h.store.emplace_back(std::move(key), std::bit_cast<float>(in.U32()));  // any bits, as stored
        else if (type == 2) h.store.emplace_back(std::move(key), in.Str());
        else return false;
    }
    // Bytes left over count as a failure too: a header has to fill its payload exactly.
    return ReadPairs(in, h.files) && in.ok && in.empty();
}
}  // namespace

// The inversions at both ends make calls chain: Crc32(b, Crc32(a)) equals the CRC of a followed by
// b, because the second call first undoes the inversion that ended the first. Empty input returns
// crc unchanged.
std::uint32_t ReplayFileTarnwick::Crc32(const std::string& bytes, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            // Takes a byte through eight steps, lowest bit first. For 128, seven shifts leave 1
            // and the eighth step gives the polynomial itself, so t[128] is 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (unsigned char b : bytes) crc = table[(crc ^ b) & 0xff] ^ (crc >> 8);
    return ~crc;
}

std::string ReplayFileTarnwick::Start(const Header& header) {
    // kMagic has no terminating zero, so its size is passed.
    return std::string(kMagic, sizeof kMagic) + Chunk(ChunkType::Header, HeaderPayload(header));
}

// The frame's own number is not written; Read works it out from idleBefore, so chunks must be
// joined in order. realClock has to match the header's, because Read decides by the header whether
// a time is present.
std::string ReplayFileTarnwick::FrameChunk(long idleBefore, bool realClock, const Frame& frame) {
    Out out;
    out.Varint(static_cast<std::uint64_t>(std::max(idleBefore, 0L)));
    if (realClock) out.Varint(frame.micros);
    out.Varint(frame.events.size());
    for (const auto& e : frame.events) WriteEvent(out, e);
    return Chunk(ChunkType::Frame, out.bytes);
}

std::string ReplayFileTarnwick::CheckChunk(const Check& check) {
    Out out;
    out.Varint(static_cast<std::uint64_t>(std::max(check.frame, 0L)));
    out.U64(check.value);
    return Chunk(ChunkType::Check, out.bytes);
}

// The count also covers idle frames after the last event, which no frame chunk accounts for.
std::string ReplayFileTarnwick::EndChunk(long frames) {
    Out out;
    out.Varint(static_cast<std::uint64_t>(std::max(frames, 0L)));
    return Chunk(ChunkType::End, out.bytes);
}

ReplayFileTarnwick::Contents ReplayFileTarnwick::Read(const std::string& bytes) {
    Contents c;
    // Compares the seven letters without the version byte, so that another format version gets its
    // own message below. In both cases the status stays at its default, NotARecording.
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic - 1) != 0) {
        c.why = "it is not a Tarnwick recording";
        return c;
    }
    if (bytes[sizeof kMagic - 1] != kMagic[sizeof kMagic - 1]) {
        c.why = "it is a recording of another format version (" +
                std::to_string(static_cast<unsigned char>(bytes[sizeof kMagic - 1])) + ", this build reads " +
                std::to_string(static_cast<int>(kMagic[sizeof kMagic - 1])) + ")";
        return c;
    }
    std::size_t pos = sizeof kMagic;
    long chunkIndex = 0;
    bool haveHeader = false, ended = false;
    // pos moves on only after a chunk has been taken, so here it still gives the start of the
    // faulty one.
    auto damaged = [&](const std::string& what) {
        c.status = Status::Damaged;
        c.why = "chunk " + std::to_string(chunkIndex) + " at byte " + std::to_string(pos) + " " + what;
        return c;
    };
    // Without a complete header there is nothing to replay from, so that case is reported as
    // Damaged rather than Cut.
    auto cut = [&](const std::string& what) {
        c.status = haveHeader ? Status::Cut : Status::Damaged;
        c.why = haveHeader ? "it ends " + what + " (frame " + std::to_string(c.lastFrame) + " is the last one kept)"
                           : "it ends before its header is complete";
        return c;
    };
    while (pos < bytes.size()) {
        if (ended) return damaged("follows the end of the recording");
        // type, length and the header check
        In head(bytes.data() + pos, bytes.size() - pos);
        const std::uint8_t type = head.U8();
        const std::uint64_t length = head.Varint();
        const std::uint8_t headCheck = head.U8();
        if (!head.ok) return cut("inside a chunk's header");
        // The header's bytes are the type and the length's varint, as a writer makes them.
        Out again;
        again.U8(type);
        again.Varint(length);
        // Comes before the length is used: a flipped bit there could otherwise make the chunk seem
        // to run past the end, and damage would pass for a cut file.
        if (static_cast<std::uint8_t>(Crc32(again.bytes)) != headCheck) return damaged("fails its header check");
        if (type < 1 || type > 4 || length > kMaxChunk) return damaged("has an unknown type or size");
        // Skips the type, the length's varint and the check byte: for a length of 300 that is 1 +
        // 2 + 1 = 4 bytes.
        const std::size_t start = pos + again.bytes.size() + 1;
        // The size limit above keeps length + 4 from wrapping round. The 4 is the closing CRC.
        if (bytes.size() - start < length + 4) return cut("inside a chunk");
        const std::string payload = bytes.substr(start, static_cast<std::size_t>(length));
        In crcIn(bytes.data() + start + length, 4);
        if (Crc32(payload, Crc32(again.bytes)) != crcIn.U32()) return damaged("fails its check (CRC-32)");
        In in(payload.data(), payload.size());
        const auto chunkType = static_cast<ChunkType>(type);
        if (!haveHeader && chunkType != ChunkType::Header) return damaged("comes before the header");
        switch (chunkType) {
            case ChunkType::Header:
                if (haveHeader) return damaged("is a second header");
                if (!ReadHeader(in, c.header)) return damaged("holds a header that does not read");
                haveHeader = true;
                break;
            case ChunkType::Frame: {
                Frame f;
                const std::uint64_t idle = in.Varint();
                if (c.header.realClock) {
                    const std::uint64_t us = in.Varint();
                    // A frame may last 60 seconds at most, a number of microseconds that also fits
                    // the 32-bit field.
                    if (us > 60'000'000u) in.Fail();
                    f.micros = static_cast<std::uint32_t>(us);
                }
                const std::uint64_t n = in.Count();
                for (std::uint64_t i = 0; i < n && in.ok; ++i) {
                    engine::InputEvent e;
                    if (!ReadEvent(in, e)) in.Fail();
                    f.events.push_back(e);
                }
                // idle is limited first, so the cast and the sum after it cannot overflow.
                if (!in.ok || !in.empty() || idle > static_cast<std::uint64_t>(kMaxFrames) ||
                    c.lastFrame + static_cast<long>(idle) + 1 > kMaxFrames)
                    return damaged("holds a frame that does not read");
                // Idle frames have no entry of their own: with lastFrame 10 and idle 4, frames 11
                // to 14 had no events and this one is 15.
                f.frame = c.lastFrame + static_cast<long>(idle) + 1;
                c.lastFrame = f.frame;
                c.frames.push_back(std::move(f));
                break;
            }
            case ChunkType::Check: {
                Check k;
                const std::uint64_t frame = in.Varint();
                k.value = in.U64();
                // A check may belong to the frame just read, but not to an earlier one.
                if (!in.ok || !in.empty() || frame > static_cast<std::uint64_t>(kMaxFrames) ||
                    static_cast<long>(frame) < c.lastFrame)
                    return damaged("holds a check value that does not read");
                k.frame = static_cast<long>(frame);
                // A check moves the base for the next frame too. After a check at frame 60, an
                // event in frame 65 needs an idle count of 4, even if the last event was in frame
                // 50.
                c.lastFrame = k.frame;
                c.checks.push_back(k);
                break;
            }
            case ChunkType::End: {
                const std::uint64_t frames = in.Varint();
                if (!in.ok || !in.empty() || frames > static_cast<std::uint64_t>(kMaxFrames) ||
                    static_cast<long>(frames) < c.lastFrame)
                    return damaged("holds an end that does not read");
                c.lastFrame = static_cast<long>(frames);
                ended = true;
                break;
            }
        }
        // The next chunk starts after the payload and its CRC. The End case sets ended, so further
        // bytes are reported as damage on the next pass.
        pos = start + static_cast<std::size_t>(length) + 4;
        ++chunkIndex;
    }
    if (!haveHeader) {
        c.status = Status::Damaged;
        c.why = "it ends before its header";
        return c;
    }
    // Every chunk was whole, yet without an End chunk the run did not finish normally, so this
    // counts as cut.
    if (!ended) return cut("before the end of the run");
    c.status = Status::Complete;
    return c;
}
