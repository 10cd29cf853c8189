// Writes the small RAR 4 archives that the archive tests read. Entries are
// stored (method "store"), which is all a reader test needs; the block
// layout follows the published RAR 4 format. Run it with the fixture folder
// as its argument to make the files again:
//   tarvo_make_rar_fixtures tests/archives/fixtures

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Entry {
    std::string name;            // OEM name, "\" between folders
    std::string data;
    bool folder = false;
    uint16_t extraFlags = 0;     // 0x02 continues in the next volume, 0x04 encrypted
    std::u16string unicodeName;  // when set, stored beside the OEM name
};

Entry File(const std::string &name, const std::string &data, uint16_t extraFlags = 0)
{
    Entry e;
    e.name = name;
    e.data = data;
    e.extraFlags = extraFlags;
    return e;
}

Entry Folder(const std::string &name)
{
    Entry e;
    e.name = name;
    e.folder = true;
    return e;
}

constexpr uint32_t DosTime = (uint32_t(2021 - 1980) << 25) | (3u << 21) | (14u << 16) | (15u << 11) | (9u << 5) | 13u;

uint32_t Crc32(const std::string &bytes)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    uint32_t c = 0xffffffffu;
    for (unsigned char b : bytes)
        c = table[(c ^ b) & 0xff] ^ (c >> 8);
    return ~c;
}

void Put16(std::string &s, uint16_t v)
{
    s += char(v & 0xff);
    s += char(v >> 8);
}

void Put32(std::string &s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += char((v >> (8 * i)) & 0xff);
}

// One block: check value (low half of the CRC-32 of the rest), type, flags, size, body.
std::string Block(uint8_t type, uint16_t flags, const std::string &body)
{
    std::string h;
    h += char(type);
    Put16(h, flags);
    Put16(h, uint16_t(7 + body.size()));
    h += body;
    std::string out;
    Put16(out, uint16_t(Crc32(h) & 0xffff));
    return out + h;
}

// The name field of a file block: the OEM name, and for a Unicode name a NUL
// and the name in the format's compact encoding (every character as two bytes).
std::string NameField(const Entry &e, uint16_t &flags)
{
    std::string field = e.name;
    if (e.unicodeName.empty())
        return field;
    flags |= 0x0200;
    field += '\0';
    field += '\0'; // high byte used by the one-byte forms (none here)
    size_t i = 0;
    while (i < e.unicodeName.size()) {
        uint8_t ops = 0;
        std::string chunk;
        for (int k = 0; k < 4 && i < e.unicodeName.size(); ++k, ++i) {
            ops |= uint8_t(2 << (6 - 2 * k));
            chunk += char(e.unicodeName[i] & 0xff);
            chunk += char(e.unicodeName[i] >> 8);
        }
        field += char(ops);
        field += chunk;
    }
    return field;
}

std::string Archive(const std::vector<Entry> &entries, uint16_t mainFlags = 0)
{
    std::string s("Rar!\x1a\x07\x00", 7);
    std::string main;
    Put16(main, 0);
    Put32(main, 0);
    s += Block(0x73, mainFlags, main);
    for (const Entry &e : entries) {
        uint16_t flags = uint16_t(0x8000 | e.extraFlags | (e.folder ? 0x00E0 : 0));
        const std::string name = NameField(e, flags);
        std::string b;
        Put32(b, uint32_t(e.data.size())); // packed size
        Put32(b, uint32_t(e.data.size())); // unpacked size
        b += char(2);                      // made on Windows
        Put32(b, Crc32(e.data));
        Put32(b, DosTime);
        b += char(20);   // version needed
        b += char(0x30); // stored
        Put16(b, uint16_t(name.size()));
        Put32(b, e.folder ? 0x10 : 0x20);
        b += name;
        s += Block(0x74, flags, b);
        s += e.data;
    }
    s += Block(0x7b, 0x4000, std::string());
    return s;
}

// --- RAR 5 ---------------------------------------------------------------

void PutVint(std::string &s, uint64_t v)
{
    do {
        uint8_t b = uint8_t(v & 0x7f);
        v >>= 7;
        if (v)
            b |= 0x80;
        s += char(b);
    } while (v);
}

// One RAR 5 block: CRC-32 of the size field and the header, the size, the header.
std::string Block5(const std::string &header)
{
    std::string sized;
    PutVint(sized, header.size());
    sized += header;
    std::string out;
    Put32(out, Crc32(sized));
    return out + sized;
}

// Unix time of the fixtures' DOS time, read as UTC.
constexpr uint32_t UnixTime = 1615734566u; // 14 March 2021, 15:09:26 UTC

std::string Archive5(const std::vector<Entry> &entries)
{
    std::string s("Rar!\x1a\x07\x01\x00", 8);
    std::string main;
    PutVint(main, 1); // main archive header
    PutVint(main, 0); // no extra or data area
    PutVint(main, 0); // archive flags
    s += Block5(main);
    for (const Entry &e : entries) {
        std::string name = e.name;
        for (char &c : name)
            if (c == '\\')
                c = '/';
        std::string h;
        PutVint(h, 2);                                       // file header
        PutVint(h, 0x0002 | ((e.extraFlags & 0x02) ? 0x0010 : 0)); // data area; continues in the next volume
        PutVint(h, e.data.size());                           // data size
        PutVint(h, 0x0002 | 0x0004 | (e.folder ? 0x0001 : 0)); // time and CRC present
        PutVint(h, e.data.size());                           // unpacked size
        PutVint(h, e.folder ? 0x10 : 0x20);                  // attributes
        Put32(h, UnixTime);
        Put32(h, Crc32(e.data));
        PutVint(h, 0); // stored
        PutVint(h, 0); // made on Windows
        PutVint(h, name.size());
        h += name;
        s += Block5(h);
        s += e.data;
    }
    std::string end;
    PutVint(end, 5); // end of archive
    PutVint(end, 0);
    PutVint(end, 0);
    s += Block5(end);
    return s;
}

bool Write(const std::string &folder, const char *name, const std::string &bytes)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out << bytes;
    return bool(out);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <fixture folder>\n", argv[0]);
        return 2;
    }
    const std::string dir = argv[1];

    Entry umlaut;
    umlaut.name = "Docs\\umlaut?.txt";
    umlaut.unicodeName = u"Docs\\Umlaut\u00e4.txt";
    umlaut.data = "Gr\xc3\xbc\xc3\x9f" "e";
    const std::vector<Entry> folders = {
        File("Aircraft\\Model\\plane.mdl", "model bytes of a small plane"),
        Folder("Aircraft\\Docs"),
        File("readme.txt", "A small add-on in a RAR archive.\r\n"),
        umlaut,
        File("x\\f.txt", "first f"),
        File("y\\f.txt", "second f"),
    };
    const std::string foldersRar = Archive(folders);

    std::string badCrc = foldersRar;
    badCrc[badCrc.find("model bytes")] = 'M';

    const std::vector<Entry> hostile = {
        File("..\\..\\escape.txt", "up and out"),
        File("\\rooted.txt", "rooted"),
        File("C:\\drive.txt", "drive"),
        File("ok.txt", "fine"),
    };
    const std::vector<Entry> encrypted = {
        File("plain.txt", "plain text"),
        File("secret.txt", "not really secret", 0x0004),
        File("after.txt", "after"),
    };
    const std::vector<Entry> volume = {
        File("one.txt", "whole"),
        File("big.bin", "first part of a big file", 0x0002),
    };

    bool ok = Write(dir, "folders.rar", foldersRar);
    ok = Write(dir, "truncated.rar", foldersRar.substr(0, foldersRar.size() * 2 / 3)) && ok;
    ok = Write(dir, "badcrc.rar", badCrc) && ok;
    ok = Write(dir, "hostile.rar", Archive(hostile)) && ok;
    ok = Write(dir, "encrypted.rar", Archive(encrypted)) && ok;
    ok = Write(dir, "volume.rar", Archive(volume, 0x0001 | 0x0100)) && ok;
    ok = Write(dir, "empty.rar", Archive({})) && ok;

    // The same add-on as a RAR 5 archive (names are UTF-8 there).
    std::vector<Entry> folders5 = folders;
    folders5[3].name = "Docs\\Umlaut\xc3\xa4.txt";
    const std::string folders5Rar = Archive5(folders5);
    std::string badCrc5 = folders5Rar;
    badCrc5[badCrc5.find("model bytes")] = 'M';
    ok = Write(dir, "folders5.rar", folders5Rar) && ok;
    ok = Write(dir, "badcrc5.rar", badCrc5) && ok;
    ok = Write(dir, "volume5.rar", Archive5(volume)) && ok;
    return ok ? 0 : 1;
}
