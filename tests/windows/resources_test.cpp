// The built program's version record and icon, read back through Windows' own API.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The program as Windows names it; under Wine the host's root is drive Z:.
std::wstring ProgramPath() {
  // An absolute POSIX path gains the drive prefix, so /build/p.exe becomes Z:/build/p.exe; a path
  // already in Windows form passes unchanged.
  std::string path = FRAME_PLAYER;
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  return std::wstring(path.begin(), path.end());
}

// Gives "(none)" when the key is missing or has no value, so a failed expectation prints that
// instead of reading through a null pointer.
std::wstring Text(const std::vector<BYTE>& record, const wchar_t* name) {
  void* value = nullptr;
  UINT length = 0;
  if (!VerQueryValueW(record.data(), name, &value, &length) || value == nullptr) return L"(none)";
  return std::wstring(static_cast<const wchar_t*>(value));
}

TEST(ProgramResources, VersionRecordIsOnePointZeroInUsEnglishUnicode) {
  const std::wstring path = ProgramPath();
  DWORD unused = 0;
  // A return of 0 means the file has no version record; the second argument is only ever set to
  // zero.
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &unused);
  ASSERT_NE(size, 0u) << "no version record, error " << GetLastError();
  std::vector<BYTE> record(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, record.data()));

  void* value = nullptr;
  UINT length = 0;
  // The path "\\" names the root block, which holds the fixed-size VS_FIXEDFILEINFO.
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\", &value, &length));
  ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO));
  const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
  EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
  // The high word holds the major number and the low word the minor, so 0x00010000 reads as 1.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);  // 1.0
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);           // .0.0
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

  // The translation table is pairs of WORDs, language then code page; 4 bytes means exactly one
  // pair.
  ASSERT_TRUE(VerQueryValueW(record.data(), L"\\VarFileInfo\\Translation", &value, &length));
  ASSERT_EQ(length, 4u) << "one translation";
  WORD translation[2];
  std::memcpy(translation, value, sizeof translation);
  EXPECT_EQ(translation[0], 0x0409);  // US English
  EXPECT_EQ(translation[1], 1200);    // Unicode

  // The block name 040904B0 is the language 0x0409 and code page 1200 (0x04B0) in hex, so the
  // string table must agree with the translation checked above.
  EXPECT_EQ(Text(record, L"\\StringFileInfo\\040904B0\\FileVersion"), L"1.00");
  EXPECT_EQ(Text(record, L"\\StringFileInfo\\040904B0\\ProductVersion"), L"1.00");
}

#pragma pack(push, 2)
// Packed to 2 so the layout matches the resource's 14-byte entries: 4 bytes, two WORDs to offset
// 8, the DWORD, then the WORD id at 12, with no tail padding to 16.
struct GroupEntry {  // one image of an icon group resource
  BYTE width, height, colours, reserved;
  WORD planes, bitCount;
  DWORD bytes;
  WORD id;
};
// Six bytes; type 1 marks an icon group.
struct GroupHeader {
  WORD reserved, type, count;
};
#pragma pack(pop)

TEST(ProgramResources, IconGroupHoldsTheThreeImagesAndEachLoads) {
  const std::wstring path = ProgramPath();
  // Loaded only as data and an image resource, so none of the program's code runs while its
  // resources are read.
  HMODULE program = LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr) << "error " << GetLastError();
  HRSRC found = FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_NE(found, nullptr) << "no icon group 1";
  const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(program, found)));
  ASSERT_NE(group, nullptr);
  GroupHeader header;
  // Copied rather than cast, since resource bytes need not be aligned for the struct.
  std::memcpy(&header, group, sizeof header);
  EXPECT_EQ(header.type, 1);
  ASSERT_EQ(header.count, 3);
  // At least 6 + 3 * 14 = 48 bytes, so the three entries read below lie inside the resource.
  ASSERT_GE(SizeofResource(program, found), sizeof header + 3 * sizeof(GroupEntry));

  struct Expected {
    int size, colours, bits;
  };
  const Expected expected[] = {{32, 2, 1}, {32, 16, 4}, {16, 16, 4}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    GroupEntry entry;
    // Entry i starts right after the header, at 6 + 14 * i bytes.
    std::memcpy(&entry, group + sizeof header + static_cast<std::size_t>(i) * sizeof entry, sizeof entry);
    EXPECT_EQ(entry.width, expected[i].size);
    EXPECT_EQ(entry.height, expected[i].size);
    EXPECT_EQ(entry.colours, expected[i].colours);
    EXPECT_EQ(entry.bitCount, expected[i].bits);

    HRSRC image = FindResourceW(program, MAKEINTRESOURCEW(entry.id), MAKEINTRESOURCEW(3));  // RT_ICON
    ASSERT_NE(image, nullptr);
    const DWORD bytes = SizeofResource(program, image);
    EXPECT_EQ(bytes, entry.bytes);
    auto* data = static_cast<BYTE*>(LockResource(LoadResource(program, image)));
    ASSERT_NE(data, nullptr);
    BITMAPINFOHEADER info;
    // Each icon image starts with a BITMAPINFOHEADER whose bit count must match its group entry.
    std::memcpy(&info, data, sizeof info);
    EXPECT_EQ(info.biBitCount, expected[i].bits);

    // Windows itself makes an icon of it, of the size it says.
    HICON icon = CreateIconFromResourceEx(data, bytes, TRUE, 0x00030000, 0, 0, LR_DEFAULTCOLOR);
    // The call above asks for format version 0x00030000 and passes zero sizes without
    // LR_DEFAULTSIZE, so the icon keeps the resource's own size.
    ASSERT_NE(icon, nullptr) << "error " << GetLastError();
    ICONINFO parts{};
    ASSERT_TRUE(GetIconInfo(icon, &parts));
    BITMAP mask{};
    GetObjectW(parts.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, expected[i].size);
    // A two-colour icon keeps its picture in the mask bitmap's lower half.
    EXPECT_EQ(mask.bmHeight, parts.hbmColor == nullptr ? 2 * expected[i].size : expected[i].size);
    // GetIconInfo hands back new bitmaps that the caller must delete, the colour one only when
    // present.
    if (parts.hbmColor != nullptr) DeleteObject(parts.hbmColor);
    DeleteObject(parts.hbmMask);
    DestroyIcon(icon);
  }
  FreeLibrary(program);
}

}  // namespace
