// Helpers of the vendor job tests: a recording output of the job calls, and a reader of job files that turns their
// records back into calls in the controller's units, beside the same conversion of the recorded calls.
#pragma once

#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "lc_veltraoutput.h"
#include "lc_veltrarecord.h"
#include "wirecodec.h"

// GoogleTest finds PrintTo by the namespace of its argument's type, so this stands beside
// LC_VeltraRecord in the global namespace. Inside veltratest it would not be found for these
// records.
inline void PrintTo(const LC_VeltraRecord& record, std::ostream* out) { *out << record.toString(); }

namespace veltratest {

// Keeps every call; refuses the call numbered failAt (from 1) and, when refuseAfter is set, every call after it.
class RecordingOutput : public LC_VeltraOutput {
public:
    std::vector<LC_VeltraRecord> calls; // paths left out
    // Overwritten at each StrtWFile, so after several jobs it holds the path of the last one; a
    // streamed start leaves it empty.
    std::string startPath;
    bool streamed = false;
    // Calls are numbered from 1, so 0 means that nothing is refused.
    std::size_t failAt = 0;
    bool refuseAfter = false;

    int put(const LC_VeltraRecord& record) override
    {
        LC_VeltraRecord copy = record;
        if (record.call == LC_VeltraRecord::StrtWFile) {
            streamed = record.path == nullptr;
            // A null path is the mark of a streamed job. It is tested first because a std::string
            // must not be built from a null pointer.
            startPath = streamed ? std::string() : std::string(record.path);
        }
        // Only the pointer would be copied, and the caller's text may be gone when a test looks at
        // the list. startPath holds the text instead.
        copy.path = nullptr;
        // Stored before the refusal is worked out, so calls.size() is this call's own number and a
        // refused call is in the list too. With failAt = 3 the third call returns 1; the fourth
        // returns 0 again unless refuseAfter is set.
        calls.push_back(copy);
        const bool refused = failAt != 0 && (calls.size() == failAt || (refuseAfter && calls.size() > failAt));
        return refused ? 1 : 0;
    }

    // The order of the calls without their arguments, for comparing a whole sequence at once.
    std::vector<LC_VeltraRecord::Call> names() const
    {
        std::vector<LC_VeltraRecord::Call> out;
        for (const LC_VeltraRecord& r : calls) {
            out.push_back(r.call);
        }
        return out;
    }
};

// Builds a record for comparison or for feeding an output. Values beyond the size of r.args are
// dropped, and places without a value keep what a fresh record holds.
inline LC_VeltraRecord call(LC_VeltraRecord::Call c, std::vector<double> args = {})
{
    LC_VeltraRecord r;
    r.call = c;
    for (std::size_t k = 0; k < args.size() && k < r.args.size(); ++k) {
        r.args[k] = args[k];
    }
    return r;
}

// One record as it stands in a job file: the export's name and its values in the controller's units
// (micrometres, micrometres per second, power steps of 1/16383, flags 0 or 1).
struct Wire {
    // Without the first three characters of the export name, as in "wMoveTo"; expectedWire cuts
    // them off and decodeJobFile writes its names in that form.
    std::string name;
    std::vector<long long> values;

    // Lets whole lists from expectedWire and decodeJobFile be compared with ==, so both must agree
    // on the name and on the order of the values.
    bool operator==(const Wire& o) const { return name == o.name && values == o.values; }
};

// Makes a failed comparison readable: a move to 20 mm, 30 mm prints as wMoveTo(20000, 30000).
inline std::ostream& operator<<(std::ostream& out, const Wire& w)
{
    out << w.name << '(';
    for (std::size_t k = 0; k < w.values.size(); ++k) {
        out << (k > 0 ? ", " : "") << w.values[k];
    }
    return out << ')';
}

// A file that cannot be opened gives an empty vector, just like an empty file. decodeJobFile
// reports no error for that, so a test has to look at the records as well.
inline std::vector<unsigned char> fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The record conversions: T truncates mm × 1000, R rounds it half away from zero, P makes power steps.
inline long long truncated(double v) { return static_cast<long long>(v * 1000.0); }
// fma multiplies and adds the half with a single rounding, so the product is not rounded on its
// own first. The cast then cuts towards zero: 0.0005 becomes 1 and -0.0005 becomes -1.
inline long long rounded(double v) { return static_cast<long long>(std::fma(v, 1000.0, v < 0 ? -0.5 : 0.5)); }
// 100 percent gives 16383 and 50 percent gives 8191, because 8191.5 is cut. The mask keeps the 14
// bits that fit in two septets.
inline long long powerSteps(double percent) { return static_cast<long long>(percent * 0.01 * 16383.0) & 0x3FFF; }
inline long long flag(double v) { return v != 0.0 ? 1 : 0; }
// Keeps the low eight bits, so layer 0x105 becomes 5.
inline long long layerByte(double v) { return static_cast<long long>(v) & 0xFF; }

// What a job file made from these calls holds, record by record.
inline std::vector<Wire> expectedWire(const std::vector<LC_VeltraRecord>& calls)
{
    std::vector<Wire> out;
    // Starts at the origin like the held position in decodeJobFile; it serves only to find cuts of
    // no length.
    long long heldX = 0;
    long long heldY = 0;
    for (const LC_VeltraRecord& r : calls) {
        const auto& a = r.args;
        const std::string name = std::string(LC_VeltraRecord::exportName(r.call)).substr(3);
        // Adds one record under the name of the call being converted. It is made anew for each
        // call because it captures that name.
        auto put = [&](std::vector<long long> values) { out.push_back({name, std::move(values)}); };
        switch (r.call) {
        case LC_VeltraRecord::StrtWFile:
            // The start itself is no record; it only puts the held position back to the origin.
            // Records of an earlier job stay in the list, so the calls of two jobs give one joined
            // list.
            heldX = heldY = 0;
            break;
        case LC_VeltraRecord::SetRefPointMode:
            // Modes other than 1 and 2 count as 0.
            put({a[0] == 2 ? 2 : (a[0] == 1 ? 1 : 0)});
            break;
        case LC_VeltraRecord::SetAbsProcess:
        case LC_VeltraRecord::StrtProcess:
        case LC_VeltraRecord::ArrayEnd:
        case LC_VeltraRecord::SetBlockEnd:
        case LC_VeltraRecord::SetFileEnd:
            put({});
            break;
        case LC_VeltraRecord::SetFeedRepeat:
            put({static_cast<long long>(a[0]), truncated(a[1])});
            break;
        case LC_VeltraRecord::SetProcessTopLeft:
        case LC_VeltraRecord::SetProcessBottomRight:
        case LC_VeltraRecord::ArrayMinPoint:
        case LC_VeltraRecord::ArrayMaxPoint:
        case LC_VeltraRecord::ArrayAdd:
            put({truncated(a[0]), truncated(a[1])});
            break;
        case LC_VeltraRecord::SetLayerDevice:
            put({a[0] == 1 ? 1 : 0});
            break;
        case LC_VeltraRecord::SetLayerBlower:
            put({flag(a[0])});
            break;
        case LC_VeltraRecord::SetLayerNum:
            // Capped at the largest value of one septet: layer 200 is expected as 127.
            put({std::min<long long>(static_cast<unsigned>(a[0]), 127)});
            break;
        case LC_VeltraRecord::EnLaserTube:
            put({flag(a[0]), flag(a[1])});
            break;
        case LC_VeltraRecord::PListVel:
            put({layerByte(a[0]), truncated(a[1])});
            break;
        case LC_VeltraRecord::PListMinP:
        case LC_VeltraRecord::PListMaxP:
            put({layerByte(a[0]), static_cast<long long>(a[1]), powerSteps(a[2])});
            break;
        case LC_VeltraRecord::SetWorkMode:
            // Modes from 5 up are expected as 0: mode 7 gives 0, mode 4 stays 4.
            put({static_cast<unsigned>(a[0]) >= 5 ? 0 : static_cast<long long>(a[0])});
            break;
        case LC_VeltraRecord::SetPListMinPoint:
        case LC_VeltraRecord::SetPListMaxPoint:
            // Layer corners are rounded, while the process and array corners above are truncated:
            // 1.9999 mm is 2000 here and 1999 there.
            put({layerByte(a[0]), rounded(a[1]), rounded(a[2])});
            break;
        case LC_VeltraRecord::PListColor:
            // Five septets carry 35 bits without a sign, so colour -1 is expected as 34359738367.
            // The decoder reads the colour with raw5 for the same reason.
            put({layerByte(a[0]), static_cast<long long>(a[1]) & ((1LL << 35) - 1)});
            break;
        case LC_VeltraRecord::ArrayStrt:
            put({layerByte(a[0])});
            break;
        case LC_VeltraRecord::ArrayMirror:
            put({flag(a[0]), flag(a[1]), flag(a[2]), flag(a[3])});
            break;
        case LC_VeltraRecord::ArrayRepeat:
            // Column and row counts below 1 are raised to 1, so a repeat of 0 by 3 is expected as
            // 1 by 3.
            put({std::max<long long>(1, static_cast<long long>(a[0])),
                 std::max<long long>(1, static_cast<long long>(a[1])), truncated(a[2]), truncated(a[3])});
            break;
        case LC_VeltraRecord::MoveTo:
        case LC_VeltraRecord::LineTo: {
            const long long x = rounded(a[0]);
            const long long y = rounded(a[1]);
            // A cut of no length is no record.
            if (r.call == LC_VeltraRecord::MoveTo || x != heldX || y != heldY) {
                put({x, y});
            }
            // Moves and cuts both set the position that the next cut is compared with. A move is
            // recorded even when it goes nowhere.
            heldX = x;
            heldY = y;
            break;
        }
        }
    }
    return out;
}

// Reads the records of a job file (scrambled bytes) back into calls; moves come back as absolute positions.
// error says where the file is not a job.
inline std::vector<Wire> decodeJobFile(const std::vector<unsigned char>& coded, std::string& error)
{
    std::vector<unsigned char> b(coded);
    for (unsigned char& c : b) {
        // The whole copy is turned into plain bytes before parsing, since the byte sum at the end
        // is taken over plain bytes.
        c = UncodeByte(c);
    }
    std::vector<Wire> out;
    std::size_t at = 0;
    long long heldX = 0;
    long long heldY = 0;
    std::uint64_t sum = 0;
    bool fine = true;
    // Tells whether n more bytes are there. Once it has failed, fine stays false, so later reads
    // fail too and the main loop ends.
    auto need = [&](std::size_t n) {
        if (at + n > b.size()) {
            fine = false;
        }
        return fine;
    };
    // Past the end it yields 0 and leaves the position alone, so a record cut short can be read to
    // its end without leaving the buffer.
    auto byte = [&]() -> long long { return need(1) ? b[at++] : 0; };
    auto septets = [&](int count) -> long long {
        long long v = 0;
        for (int k = 0; k < count; ++k) {
            v = (v << 7) | (byte() & 0x7F);
        }
        // Positions and steps are two's complement numbers of the septets' width.
        const int width = 7 * count;
        // The top bit of the joined septets is the sign. 7F 7F joins to 16383, bit 13 is set, and
        // taking off 16384 gives -1; 0F 50 stays 2000.
        if ((v & (1LL << (width - 1))) != 0) {
            v -= 1LL << width;
        }
        return v;
    };
    auto n5 = [&]() { return septets(5); };
    auto n2 = [&]() { return septets(2); };
    // The lowest bit comes first, so byte 09 with four flags gives 1, 0, 0, 1, the argument order
    // of the call.
    auto bits = [&](int count) {
        const long long v = byte();
        std::vector<long long> flags;
        for (int k = 0; k < count; ++k) {
            flags.push_back((v >> k) & 1);
        }
        return flags;
    };
    // Names the position after the last byte read and clears fine, which ends the main loop after
    // this record.
    auto fail = [&](const std::string& why) {
        std::ostringstream text;
        text << why << " at byte " << at;
        error = text.str();
        fine = false;
    };
    // Five septets without a sign, for colours, lengths and sums. septets would turn colour 7F 7F
    // 7F 7F 7F into -1.
    auto raw5 = [&]() {
        long long v = 0;
        for (int k = 0; k < 5; ++k) {
            v = (v << 7) | (byte() & 0x7F);
        }
        return v;
    };

    // One record per pass. error is not cleared here, so it must come in empty; otherwise a record
    // cut short would keep the old text.
    while (fine && at < b.size()) {
        const std::size_t recordStart = at;
        const long long code = byte();
        switch (code) {
        case 0xD8: {
            const long long kind = byte();
            if (kind == 0x00) {
                out.push_back({"wStrtProcess", {}});
            } else if (kind >= 0x10 && kind <= 0x12) {
                // The file counts the modes downwards: 0x10 is mode 2, 0x11 is mode 1 and 0x12 is
                // mode 0.
                out.push_back({"wSetRefPointMode", {kind == 0x10 ? 2 : (kind == 0x11 ? 1 : 0)}});
            } else {
                fail("unknown D8 record");
            }
            break;
        }
        case 0xE6:
            if (byte() != 0x01) {
                fail("unknown E6 record");
            }
            out.push_back({"wSetAbsProcess", {}});
            break;
        case 0xE7: {
            const long long kind = byte();
            switch (kind) {
            case 0x00:
                out.push_back({"wSetBlockEnd", {}});
                break;
            case 0x06: {
                const long long count = n5();
                out.push_back({"wSetFeedRepeat", {count, n5()}});
                break;
            }
            case 0x03:
            case 0x07:
            case 0x13:
            case 0x17:
            case 0x23: {
                const char* name = kind == 0x03 ? "wSetProcessTopLeft"
                    : kind == 0x07              ? "wSetProcessBottomRight"
                    : kind == 0x13              ? "wArrayMinPoint"
                    : kind == 0x17              ? "wArrayMaxPoint"
                                                : "wArrayAdd";
                // X is read before the list that reads Y, in the order of the bytes in the file.
                const long long x = n5();
                out.push_back({name, {x, n5()}});
                break;
            }
            case 0x08: {
                const long long columns = n2();
                const long long rows = n2();
                const long long dx = n5();
                out.push_back({"wArrayRepeat", {columns, rows, dx, n5()}});
                break;
            }
            case 0x24:
                out.push_back({"wArrayMirror", bits(4)});
                break;
            case 0x52:
            case 0x53: {
                const long long layer = byte();
                const long long x = n5();
                out.push_back({kind == 0x52 ? "wSetPListMinPoint" : "wSetPListMaxPoint", {layer, x, n5()}});
                break;
            }
            default:
                fail("unknown E7 record");
            }
            break;
        }
        case 0xCA: {
            const long long kind = byte();
            if (kind == 0x01) {
                const long long v = byte();
                // Device, blower and work mode share this record and differ only in the value: 10
                // and 11 are the device, 12 and 13 the blower.
                if (v == 0x10 || v == 0x11) {
                    out.push_back({"wSetLayerDevice", {v - 0x10}});
                } else if (v == 0x12 || v == 0x13) {
                    out.push_back({"wSetLayerBlower", {v - 0x12}});
                } else {
                    out.push_back({"wSetWorkMode", {v}});
                }
            } else if (kind == 0x02) {
                out.push_back({"wSetLayerNum", {byte()}});
            } else if (kind == 0x03) {
                out.push_back({"wEnLaserTube", bits(2)});
            } else if (kind == 0x06) {
                const long long layer = byte();
                out.push_back({"wPListColor", {layer, raw5()}});
            } else {
                fail("unknown CA record");
            }
            break;
        }
        case 0xC9:
            if (byte() != 0x04) {
                fail("unknown C9 record");
            } else {
                const long long layer = byte();
                out.push_back({"wPListVel", {layer, n5()}});
            }
            break;
        case 0xC6: {
            const long long kind = byte();
            // The low digit of the kind tells minimum from maximum and the high digit tells the
            // laser: 42 is the maximum power of laser 2.
            const bool min = kind == 0x31 || kind == 0x41;
            const bool max = kind == 0x32 || kind == 0x42;
            if (!min && !max) {
                fail("unknown C6 record");
                break;
            }
            const long long layer = byte();
            const long long laser = (kind & 0xF0) == 0x30 ? 1 : 2;
            // n2 reads with a sign, so full power 7F 7F comes back as -1; the mask makes it 16383
            // again.
            const long long v = n2() & 0x3FFF;
            out.push_back({min ? "wPListMinP" : "wPListMaxP", {layer, laser, v}});
            break;
        }
        case 0xEA:
            out.push_back({"wArrayStrt", {byte()}});
            break;
        case 0xEB:
            out.push_back({"wArrayEnd", {}});
            break;
        case 0x88:
        case 0xA8:
            heldX = n5();
            heldY = n5();
            out.push_back({code == 0x88 ? "wMoveTo" : "wLineTo", {heldX, heldY}});
            break;
        case 0x89:
        case 0xA9:
            // Codes 89 and A9 hold steps of two septets each. Adding them to the held position
            // gives the absolute values that expectedWire lists.
            heldX += n2();
            heldY += n2();
            out.push_back({code == 0x89 ? "wMoveTo" : "wLineTo", {heldX, heldY}});
            break;
        case 0x8A:
        case 0xAA:
            // A record for X alone; the held Y is repeated in the result so that the entry is a
            // full position.
            heldX += n2();
            out.push_back({code == 0x8A ? "wMoveTo" : "wLineTo", {heldX, heldY}});
            break;
        case 0x8B:
        case 0xAB:
            heldY += n2();
            out.push_back({code == 0x8B ? "wMoveTo" : "wLineTo", {heldX, heldY}});
            break;
        case 0xDA: {
            // The job's end: its length record, the byte sum, the end byte.
            if (byte() != 0x01 || byte() != 0x06 || byte() != 0x20) {
                fail("unknown DA record");
                break;
            }
            const long long length = raw5();
            // The length stands twice in the record, and both copies must agree.
            if (raw5() != length) {
                fail("length record with two lengths");
                break;
            }
            // at is now just behind the length record, so this adds up the plain bytes from the
            // start of the file through that record. The sum record itself is not counted.
            std::uint64_t before = 0;
            for (std::size_t k = 0; k < at; ++k) {
                before += b[k];
            }
            if (byte() != 0xE5 || byte() != 0x05) {
                fail("no sum record after the length");
                break;
            }
            const auto stated = static_cast<std::uint64_t>(raw5());
            // The end byte must also be the last byte of the file; anything after it is an error.
            if (byte() != 0xD7 || at != b.size()) {
                fail("no end byte closing the file");
                break;
            }
            // The end byte belongs to the sum although it is written after it.
            sum = before + 0xD7;
            if (stated != sum) {
                fail("byte sum " + std::to_string(stated) + " instead of " + std::to_string(sum));
                break;
            }
            out.push_back({"wSetFileEnd", {}});
            break;
        }
        default:
            fail("unknown record code " + std::to_string(code));
        }
        // The bytes ran out without a named reason. The position goes back to the record's first
        // byte so that the message points at the record and not at the end of the file.
        if (!fine && error.empty()) {
            at = recordStart;
            fail("record cut short");
        }
    }
    // After an error the list still holds what was read up to there. A file that stops between two
    // records gives no error; only the missing wSetFileEnd at the end of the list shows it.
    return out;
}

} // namespace veltratest
