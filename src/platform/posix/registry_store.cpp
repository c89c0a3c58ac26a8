#include "platform/posix/registry_store.h"

#include "base/strings.h"
#include "base/utf.h"
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <sstream>
#include <utility>
#include <vector>

namespace qm::platform::posix {

namespace {

// Serialise writes this line first; Parse takes either this one or the older one, and must match
// it in full.
constexpr const char* kHeader = "Windows Registry Editor Version 5.00";
// The registry editor's older export form, whose text is in the system's code page.
constexpr const char* kHeader4 = "REGEDIT4";

struct TKeySection {
  std::string path;  // below the root
  // In the order of the file. The empty name stands for the key's default value, written as "@".
  std::vector<std::pair<std::string, TRegistryValue>> values;
};

struct TFileContents {
  std::vector<TKeySection> keys;

  // The pointer goes into the vector, so it is good only until a section is added.
  TKeySection* Find(const std::string& aPath) {
    for (TKeySection& key : keys) {
      if (SameText(key.path, aPath)) {
        return &key;
      }
    }
    return nullptr;
  }
  // A key exists when it has a section or a key below it has one.
  bool Exists(const std::string& aPath) const {
    for (const TKeySection& key : keys) {
      // For the path "A" a section "A\B" counts, as the character after the first one is a
      // backslash and the part before it is "A"; a section "AB" does not.
      if (SameText(key.path, aPath) ||
          (key.path.size() > aPath.size() && key.path[aPath.size()] == '\\' &&
           SameText(key.path.substr(0, aPath.size()), aPath))) {
        return true;
      }
    }
    return false;
  }
};

// ---- parsing ----

std::optional<std::string> ParseQuoted(const std::string& aText, size_t& aPos) {
  if (aPos >= aText.size() || aText[aPos] != '"') {
    return std::nullopt;
  }
  std::string result;
  for (++aPos; aPos < aText.size(); ++aPos) {
    const char c = aText[aPos];
    if (c == '"') {
      // Leaves aPos just past the closing quote, where the callers look for "=" or for the end of
      // the text.
      ++aPos;
      return result;
    }
    if (c == '\\') {
      // A backslash may stand only before another backslash or a quote. Any other pair, or a
      // backslash at the very end, makes the text malformed.
      if (++aPos >= aText.size() || (aText[aPos] != '\\' && aText[aPos] != '"')) {
        return std::nullopt;
      }
      result.push_back(aText[aPos]);
    } else {
      result.push_back(c);
    }
  }
  return std::nullopt;
}

// Gives -1 for a character that is no hexadecimal digit, which the callers treat as malformed
// data.
int HexDigit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// Reads pairs of digits with one comma between them: "01,ff" gives the bytes 1 and 255, while "1"
// and "01," give nothing. An empty text is valid and gives an empty list, so a value without data
// can be read back.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(const std::string& aText) {
  std::vector<std::uint8_t> bytes;
  size_t i = 0;
  while (i < aText.size()) {
    if (i + 1 >= aText.size()) {
      return std::nullopt;
    }
    const int high = HexDigit(aText[i]);
    const int low = HexDigit(aText[i + 1]);
    if (high < 0 || low < 0) {
      return std::nullopt;
    }
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    i += 2;
    if (i < aText.size()) {
      if (aText[i] != ',' || i + 1 == aText.size()) {
        return std::nullopt;
      }
      ++i;
    }
  }
  return bytes;
}

// The text after "=" has one of three forms: a quoted string, "dword:" with a number, or hex bytes
// with or without a type number. Text in another form gives nothing, and Parse then rejects the
// whole file.
std::optional<TRegistryValue> ParseData(const std::string& aText) {
  if (!aText.empty() && aText[0] == '"') {
    size_t pos = 0;
    auto text = ParseQuoted(aText, pos);
    if (!text || pos != aText.size()) {
      return std::nullopt;
    }
    return TRegistryValue{TRegistryType::rtString, Utf8ToUtf16Bytes(*text)};
  }
  if (aText.rfind("dword:", 0) == 0) {
    const std::string digits = aText.substr(6);
    // Exactly eight digits are asked for, so the number below cannot overflow 32 bits.
    if (digits.size() != 8) {
      return std::nullopt;
    }
    std::uint32_t number = 0;
    for (char c : digits) {
      const int d = HexDigit(c);
      if (d < 0) {
        return std::nullopt;
      }
      number = number * 16 + static_cast<std::uint32_t>(d);
    }
    TRegistryValue value{TRegistryType::rtDWord, {}};
    for (int i = 0; i < 4; ++i) {
      // The lowest byte goes first: "dword:00000102" is kept as the bytes 02 01 00 00.
      value.data.push_back(static_cast<std::uint8_t>(number >> (8 * i)));
    }
    return value;
  }
  // The type of a plain "hex:", which is rtBinary.
  std::uint32_t type = 3;
  size_t start = 0;
  if (aText.rfind("hex:", 0) == 0) {
    start = 4;
  } else if (aText.rfind("hex(", 0) == 0) {
    const size_t close = aText.find("):");
    // The digits run from index 4 up to the bracket, so this allows one to eight of them, which
    // fit 32 bits. In "hex(2):" the bracket is at 5, the type is 2 and the bytes start at 7.
    if (close == std::string::npos || close == 4 || close > 12) {
      return std::nullopt;
    }
    type = 0;
    for (size_t i = 4; i < close; ++i) {
      const int d = HexDigit(aText[i]);
      if (d < 0) {
        return std::nullopt;
      }
      type = type * 16 + static_cast<std::uint32_t>(d);
    }
    start = close + 2;
  } else {
    return std::nullopt;
  }
  auto bytes = ParseHexBytes(aText.substr(start));
  if (!bytes) {
    return std::nullopt;
  }
  // The number is not checked against the named types. The enum can hold any 32-bit number, and
  // Format writes it back as "hex(n):", so a value of an unnamed type survives a load and a save.
  return TRegistryValue{static_cast<TRegistryType>(type), std::move(*bytes)};
}

// ---- the file's encoding ----

// The characters of Windows-1252 from 0x80 to 0x9F; the five bytes it leaves undefined stand
// for the control characters of the same number, as Windows' own conversion gives them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

std::string Windows1252ToUtf8(const std::string& aText) {
  std::u16string text;
  text.reserve(aText.size());
  for (const char c : aText) {
    const auto byte = static_cast<unsigned char>(c);
    // Only 0x80 to 0x9F need the table: 0x85 takes entry 5, which is 0x2026. Other bytes have the
    // same number in Unicode, so 0xE9 stays 0x00E9.
    text.push_back(byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80]
                                               : static_cast<char16_t>(byte));
  }
  return Utf16ToUtf8(text);
}

bool IsUtf8(const std::string& aText) {
  // Text counts as UTF-8 when the way to UTF-16 and back gives the same bytes.
  return Utf16ToUtf8(Utf8ToUtf16(aText)) == aText;
}

// The file's text as UTF-8, whichever way the registry editor or this program wrote it: UTF-16
// behind a byte-order mark (the editor's export), the older export form in the Western code
// page, or UTF-8 (this program's own form, with or without a mark).
std::string DecodeFileText(const std::string& aBytes) {
  // Blanks and empty lines before the header are passed over here because Parse accepts them too.
  const size_t start = aBytes.find_first_not_of(" \t\r\n");
  // The header alone does not settle the code page: a file with the older header whose bytes are
  // valid UTF-8 is read as UTF-8.
  if (start != std::string::npos && aBytes.compare(start, std::strlen(kHeader4), kHeader4) == 0 &&
      !IsUtf8(aBytes)) {
    return Windows1252ToUtf8(aBytes);
  }
  return DecodeMarkedText(aBytes);
}

std::string Trim(const std::string& aText) {
  size_t first = 0;
  size_t last = aText.size();
  while (first < last && (aText[first] == ' ' || aText[first] == '\t'))
    ++first;
  // The carriage return is cut at the end only, so that lines ended by CR LF read like those ended
  // by LF.
  while (last > first &&
         (aText[last - 1] == ' ' || aText[last - 1] == '\t' || aText[last - 1] == '\r'))
    --last;
  return aText.substr(first, last - first);
}

// A line of a file that could not be read as a key or a value: its value (or, for a key, the
// values under it) is not used; the rest of the file is.
struct TDamagedLine {
  int number;  // from 1
  std::string text;
};

struct TParsedFile {
  TFileContents contents;
  std::vector<TDamagedLine> damaged;
};

// The value name at the start of a line ("Name" or @ for the default value) and the position
// after it; nothing when the line starts with neither.
std::optional<std::string> ParseValueName(const std::string& aLine, size_t& aPos) {
  aPos = 0;
  if (!aLine.empty() && aLine[0] == '@') {
    aPos = 1;
    return std::string();
  }
  return ParseQuoted(aLine, aPos);
}

// Whether a value line's data is hex bytes, which may go on over lines that end in a
// backslash (a quoted string that ends in one does not).
bool IsHexData(const std::string& aLine) {
  size_t pos = 0;
  return ParseValueName(aLine, pos) && aLine.compare(pos, 4, "=hex") == 0;
}

// Parses a file's text for the root aRootName; nothing when it is not a settings file at all
// (no header). A line that is neither a key nor a value nor blank nor a comment is listed as
// damaged and left out, as are the values under a key line that is damaged or names another
// root.
std::optional<TParsedFile> Parse(const std::string& aText, const std::string& aRootName) {
  std::istringstream in(aText);
  std::string line;
  std::vector<std::string> lines;
  while (std::getline(in, line)) {
    lines.push_back(Trim(line));
  }
  TParsedFile parsed;
  TFileContents& contents = parsed.contents;
  bool header = false;
  TKeySection* current = nullptr;
  bool inDamagedKey = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    std::string text = lines[i];
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
      text = text.substr(3);
    }
    while (!text.empty() && text.back() == '\\' && IsHexData(text) && i + 1 < lines.size()) {
      text.pop_back();
      text += lines[++i];
    }
    if (text.empty() || text[0] == ';') {
      continue;
    }
    if (!header) {
      if (text != kHeader && text != kHeader4) {
        return std::nullopt;
      }
      header = true;
      continue;
    }
    const auto damaged = [&] { parsed.damaged.push_back({number, text}); };
    if (text[0] == '[') {
      const std::string prefix = aRootName + "\\";
      const std::string full = text.back() == ']' ? text.substr(1, text.size() - 2) : std::string();
      if (full.size() <= prefix.size() || !SameText(full.substr(0, prefix.size()), prefix)) {
        damaged();
        current = nullptr;
        inDamagedKey = true;
        continue;
      }
      const std::string path = full.substr(prefix.size());
      current = contents.Find(path);
      if (current == nullptr) {
        contents.keys.push_back({path, {}});
        current = &contents.keys.back();
      }
      inDamagedKey = false;
      continue;
    }
    if (current == nullptr) {
      // A value under a key that was told of already is not told again.
      if (!inDamagedKey) {
        damaged();
      }
      continue;
    }
    size_t pos = 0;
    const std::optional<std::string> name = ParseValueName(text, pos);
    std::optional<TRegistryValue> value;
    if (name && pos < text.size() && text[pos] == '=') {
      value = ParseData(text.substr(pos + 1));
    }
    if (!value) {
      damaged();
      continue;
    }
    bool replaced = false;
    for (auto& [existing, data] : current->values) {
      if (SameText(existing, *name)) {
        data = *value;
        replaced = true;
      }
    }
    if (!replaced) {
      current->values.emplace_back(*name, std::move(*value));
    }
  }
  // A file of blank lines and comments only holds nothing.
  return parsed;
}

// The first line of a file that is no settings file, where the header should be: the first
// line that is neither blank nor a comment, cut to 40 characters ("..." marking the cut) with
// its control characters shown as "?", for a message.
std::string FirstLineOf(const std::string& aText) {
  constexpr size_t kMostCharacters = 40;
  std::istringstream in(aText);
  std::string line;
  while (std::getline(in, line)) {
    line = Trim(line);
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) {
      line = line.substr(3);
    }
    if (!line.empty() && line[0] != ';') {
      break;
    }
  }
  std::string shown;
  size_t characters = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    const bool continuation = (byte & 0xC0) == 0x80;
    if (!continuation && characters++ == kMostCharacters) {
      return shown + "...";
    }
    shown.push_back(byte < 0x20 || byte == 0x7F ? '?' : line[i]);
  }
  return shown;
}

// What a file that is no settings file is, for a message: "The file "F" is not a settings
// file: its first line is "...", where "Windows Registry Editor Version 5.00" belongs".
std::string NotASettingsFile(const std::string& aFileName, const std::string& aText) {
  return "The file \"" + aFileName + "\" is not a settings file: its first line is \"" +
         FirstLineOf(aText) + "\", where \"" + kHeader + "\" belongs";
}

// ---- writing ----

// Whether a text can stand between quotes on one line of the file and be read back as it is:
// no line feed or carriage return (which would end the line or be taken for its end) and no
// other control character but the tab.
bool FitsOnALine(const std::string& aText) {
  for (const char c : aText) {
    if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
      return false;
    }
  }
  return true;
}

std::string Quote(const std::string& aText) {
  // Puts a backslash before the two characters that ParseQuoted expects to be escaped: C:\a is
  // written as "C:\\a".
  std::string result = "\"";
  for (char c : aText) {
    if (c == '\\' || c == '"') {
      result.push_back('\\');
    }
    result.push_back(c);
  }
  return result + "\"";
}

std::string HexList(const std::vector<std::uint8_t>& aBytes) {
  static const char* kDigits = "0123456789abcdef";
  std::string result;
  for (size_t i = 0; i < aBytes.size(); ++i) {
    if (i > 0) {
      result.push_back(',');
    }
    result.push_back(kDigits[aBytes[i] >> 4]);
    result.push_back(kDigits[aBytes[i] & 15]);
  }
  return result;
}

std::optional<std::string> AsPlainString(const TRegistryValue& aValue);

// Picks the most readable form that fits. A string that AsPlainString turns down, or a dword that
// has not exactly four bytes, falls through to the typed hex form at the end, as "hex(1):" or
// "hex(4):" with its bytes unchanged.
std::string Format(const TRegistryValue& aValue) {
  if (aValue.type == TRegistryType::rtString) {
    if (auto text = AsPlainString(aValue)) {
      return Quote(*text);
    }
  }
  if (aValue.type == TRegistryType::rtDWord && aValue.data.size() == 4) {
    char buffer[16];
    // Puts the bytes together lowest first, so 02 01 00 00 gives 0x00000102. The top byte is made
    // unsigned before the shift, since 0x80 or more moved up by 24 would reach the sign bit of an
    // int.
    const std::uint32_t number = aValue.data[0] | (aValue.data[1] << 8) | (aValue.data[2] << 16) |
                                 (static_cast<std::uint32_t>(aValue.data[3]) << 24);
    // Padded to eight digits, because ParseData accepts no other length.
    std::snprintf(buffer, sizeof buffer, "dword:%08x", number);
    return buffer;
  }
  if (aValue.type == TRegistryType::rtBinary) {
    return "hex:" + HexList(aValue.data);
  }
  // The longest prefix, with eight digits, takes 14 characters and the ending zero.
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "hex(%x):", static_cast<unsigned>(aValue.type));
  return buffer + HexList(aValue.data);
}

// Sections and values keep their order. Comments are not part of TFileContents, so a save drops
// those the file had, and a file read in the older form comes out under the newer header as UTF-8.
std::string Serialise(const TFileContents& aContents, const std::string& aRootName) {
  std::string out = std::string(kHeader) + "\n";
  for (const TKeySection& key : aContents.keys) {
    out += "\n[" + aRootName + "\\" + key.path + "]\n";
    for (const auto& [name, value] : key.values) {
      out += (name.empty() ? std::string("@") : Quote(name)) + "=" + Format(value) + "\n";
    }
  }
  return out;
}

// ---- UTF-16 of strings ----

// The text of a REG_SZ that a quoted string gives back exactly, if it is one.
std::optional<std::string> AsPlainString(const TRegistryValue& aValue) {
  const auto& d = aValue.data;
  if (d.size() < 2 || d.size() % 2 != 0) {
    return std::nullopt;
  }
  std::u16string text;
  for (size_t i = 0; i + 2 < d.size(); i += 2) {
    const auto c = static_cast<char16_t>(d[i] | (d[i + 1] << 8));
    if (c == 0) {
      return std::nullopt;
    }
    text.push_back(c);
  }
  if (d[d.size() - 2] != 0 || d[d.size() - 1] != 0) {
    return std::nullopt;
  }
  std::string utf8 = Utf16ToUtf8(text);
  if (Utf8ToUtf16Bytes(utf8) != d) {
    return std::nullopt;  // an unpaired surrogate: keep the bytes as they are
  }
  if (!FitsOnALine(utf8)) {
    return std::nullopt;  // a line break: the bytes keep it
  }
  return utf8;
}

// ---- the files ----

enum class TReadResult { rrRead, rrAbsent, rrUnreadable };

// Reads the whole file. A file that is not there (nor the folder it would be in) is absent; one
// that is there but cannot be opened or read (no permission, a folder) is unreadable, with the
// system's reason in aReason.
TReadResult ReadFile(const std::string& aFileName, std::string& aText, std::string& aReason) {
  // Only these two errors mean that nothing is there. Another one, such as a folder that may not
  // be searched, goes on to the read, which fails and gives the reason.
  if (access(aFileName.c_str(), F_OK) != 0 && (errno == ENOENT || errno == ENOTDIR)) {
    return TReadResult::rrAbsent;
  }
  std::optional<std::string> bytes =
      ReadFileBytes(aFileName, std::numeric_limits<std::size_t>::max(), aReason);
  if (!bytes) {
    return TReadResult::rrUnreadable;
  }
  aText = std::move(*bytes);
  return TReadResult::rrRead;
}

// The system's reason for the last call that failed.
std::string SystemReason() {
  return std::strerror(errno);
}

// Makes the folders above aFileName; the system's reason in aReason when it cannot.
bool MakeFolders(const std::string& aFileName, std::string& aReason) {
  for (size_t slash = aFileName.find('/', 1); slash != std::string::npos;
       slash = aFileName.find('/', slash + 1)) {
    const std::string folder = aFileName.substr(0, slash);
    if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
      aReason = "cannot make the folder \"" + folder + "\": " + SystemReason();
      return false;
    }
  }
  return true;
}

// Writes the whole file anew: a temporary file beside it, flushed to disk, then renamed over it.
// When anything fails the old file is left as it was, and aReason says what the system said.
bool WriteFileAtomically(const std::string& aFileName, const std::string& aText,
                         std::string& aReason) {
  if (!MakeFolders(aFileName, aReason)) {
    return false;
  }
  const std::string temporary = aFileName + ".tmp-" + std::to_string(getpid());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    aReason = SystemReason();
    return false;
  }
  const auto fail = [&] {
    aReason = SystemReason();
    close(fd);
    unlink(temporary.c_str());
    return false;
  };
  size_t written = 0;
  while (written < aText.size()) {
    const ssize_t n = write(fd, aText.data() + written, aText.size() - written);
    if (n < 0 && errno == EINTR) {
      continue;
    }
    if (n <= 0) {
      if (n == 0) {
        errno = ENOSPC;
      }
      return fail();
    }
    written += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0) {
    return fail();
  }
  if (close(fd) != 0 || rename(temporary.c_str(), aFileName.c_str()) != 0) {
    aReason = SystemReason();
    unlink(temporary.c_str());
    return false;
  }
  return true;
}

// A name beside aFileName that no file has yet: ".bad", then ".bad1", ".bad2" ...
std::string AsideName(const std::string& aFileName) {
  std::string aside = aFileName + ".bad";
  for (int n = 1; access(aside.c_str(), F_OK) == 0; ++n) {
    aside = aFileName + ".bad" + std::to_string(n);
  }
  return aside;
}

class TFileRegistryStore final : public TRegistryStore {
 public:
  TFileRegistryStore(std::string aUserFile, std::string aMachineFile,
                     std::function<void(const std::string&)> aReport)
      : fUserFile(std::move(aUserFile)),
        fMachineFile(std::move(aMachineFile)),
        fReport(std::move(aReport)) {}

  TQuery QueryValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                    TRegistryValue& aValue) override {
    TFileContents contents = Load(aRoot).contents;
    if (!contents.Exists(aPath)) {
      return TQuery::qKeyMissing;
    }
    if (TKeySection* key = contents.Find(aPath)) {
      for (const auto& [name, value] : key->values) {
        if (SameText(name, aName)) {
          aValue = value;
          return TQuery::qFound;
        }
      }
    }
    return TQuery::qValueMissing;
  }

  bool CreateKey(TRegistryRoot aRoot, const std::string& aPath) override {
    if (!FitsOnALine(aPath) || aPath.find(']') != std::string::npos) {
      fLastError = "the key name \"" + aPath + "\" cannot be kept in a settings file";
      return false;
    }
    TParsedFile file = Load(aRoot);
    if (file.contents.Find(aPath) != nullptr) {
      return true;
    }
    file.contents.keys.push_back({aPath, {}});
    return Save(aRoot, file);
  }

  bool SetValue(TRegistryRoot aRoot, const std::string& aPath, const std::string& aName,
                const TRegistryValue& aValue) override {
    if (!FitsOnALine(aName)) {
      fLastError = "the value name \"" + aName +
                   "\" holds a line break or a control character, which a settings file cannot "
                   "keep";
      return false;
    }
    TParsedFile file = Load(aRoot);
    TKeySection* key = file.contents.Find(aPath);
    if (key == nullptr) {
      fLastError = "there is no key \"" + aPath + "\"";
      return false;
    }
    bool replaced = false;
    for (auto& [name, value] : key->values) {
      if (SameText(name, aName)) {
        value = aValue;
        replaced = true;
      }
    }
    if (!replaced) {
      key->values.emplace_back(aName, aValue);
    }
    return Save(aRoot, file);
  }

  std::string LastError() const override { return fLastError; }

  void NoteUnusedValue(TRegistryRoot aRoot, const std::string& aPath,
                       const std::string& aName) override {
    fUnused.push_back({aRoot, aPath, aName});
  }

 private:
  const std::string& FileOf(TRegistryRoot aRoot) const {
    return aRoot == TRegistryRoot::rkCurrentUser ? fUserFile : fMachineFile;
  }

  // Tells aText once in the whole run.
  void ReportOnce(const std::string& aText) {
    if (fReport && fReported.insert(aText).second) {
      fReport(aText);
    }
  }

  TParsedFile Load(TRegistryRoot aRoot) {
    const std::string& file = FileOf(aRoot);
    bool& reported = aRoot == TRegistryRoot::rkCurrentUser ? fUserReported : fMachineReported;
    std::string text;
    std::string reason;
    const TReadResult read = file.empty() ? TReadResult::rrAbsent : ReadFile(file, text, reason);
    if (read != TReadResult::rrRead) {
      // A file that is there but cannot be read is told once, not taken silently for none.
      if (read == TReadResult::rrUnreadable && !reported && fReport) {
        fReport("The settings file \"" + file + "\" could not be read (" + reason +
                "); the settings start from their defaults.");
      }
      reported = read == TReadResult::rrUnreadable;
      return {};
    }
    const std::string decoded = DecodeFileText(text);
    if (auto parsed = Parse(decoded, RootName(aRoot))) {
      reported = false;
      for (const TDamagedLine& line : parsed->damaged) {
        ReportOnce("The settings file \"" + file + "\" has a damaged line " +
                   std::to_string(line.number) + " (" + line.text + "); that line is not used" +
                   (aRoot == TRegistryRoot::rkCurrentUser
                        ? ", and a copy of the file is kept beside it the next time the settings "
                          "are saved."
                        : "."));
      }
      return std::move(*parsed);
    }
    if (aRoot == TRegistryRoot::rkLocalMachine) {
      // The machine's file belongs to the installation and is shared by every user: it is
      // never moved, only told of once.
      if (!reported && fReport) {
        fReport(NotASettingsFile(file, decoded) +
                "; it was left as it is and none of its settings are used.");
      }
      reported = true;
      return {};
    }
    // Keep the file that is no settings file for its owner to look at, and go on without it.
    const std::string aside = AsideName(file);
    if (rename(file.c_str(), aside.c_str()) == 0) {
      ReportOnce(NotASettingsFile(file, decoded) + "; it was kept as \"" + aside +
                 "\" and the settings start from their defaults.");
    } else {
      ReportOnce(NotASettingsFile(file, decoded) + ", and it could not be kept aside (" +
                 SystemReason() + "); the settings start from their defaults.");
    }
    return {};
  }

  // Writes the root's file anew. What the old file held that the new one would lose (damaged
  // lines, or the whole file where it could not be read) is kept beside it first, under a
  // name of its own; a file that cannot be kept so is not replaced.
  bool Save(TRegistryRoot aRoot, const TParsedFile& aFile) {
    const std::string& file = FileOf(aRoot);
    if (file.empty()) {
      fLastError = "no settings file for " + std::string(RootName(aRoot));
      return false;
    }
    std::string text;
    std::string reason;
    const TReadResult read = ReadFile(file, text, reason);
    const std::string decoded = read == TReadResult::rrRead ? DecodeFileText(text) : "";
    const std::optional<TParsedFile> old =
        read == TReadResult::rrRead ? Parse(decoded, RootName(aRoot)) : std::nullopt;
    const bool notSettings = read == TReadResult::rrRead && !old;
    const bool unreadable = read == TReadResult::rrUnreadable || notSettings;
    const bool holdsUnused = old && HoldsUnusedValue(aRoot, old->contents);
    struct stat info {};
    if (unreadable && !(stat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode))) {
      fLastError = "\"" + file + "\" is no file (" + reason + ") and is not replaced";
      return false;
    }
    if (unreadable || !aFile.damaged.empty() || holdsUnused) {
      const std::string aside = AsideName(file);
      const bool kept = unreadable ? rename(file.c_str(), aside.c_str()) == 0
                                   : WriteFileAtomically(aside, text, reason);
      if (!kept) {
        fLastError = "the old settings file could not be kept as \"" + aside + "\" (" +
                     (unreadable ? SystemReason() : reason) + "), so it is not replaced";
        return false;
      }
      const std::string what =
          notSettings  ? NotASettingsFile(file, decoded)
          : unreadable ? "The settings file \"" + file + "\" could not be read"
                       : "The settings file \"" + file + "\" had " +
                             (aFile.damaged.empty() ? "values that are not used" : "damaged lines");
      ReportOnce(what + "; it was kept as \"" + aside + "\" before the settings were saved.");
      // The copy holds them: the next save need not keep another.
      std::erase_if(fUnused, [&](const TUnusedValue& aUnused) { return aUnused.root == aRoot; });
    }
    if (!WriteFileAtomically(file, Serialise(aFile.contents, RootName(aRoot)), reason)) {
      fLastError = reason;
      return false;
    }
    return true;
  }

  // A value noted as unused (NoteUnusedValue), which the first save that replaces the file
  // keeps in a copy of it.
  struct TUnusedValue {
    TRegistryRoot root;
    std::string path;
    std::string name;
  };

  // Whether aContents, a root's file as it is before a save, holds a value noted as unused.
  bool HoldsUnusedValue(TRegistryRoot aRoot, TFileContents aContents) const {
    for (const TUnusedValue& unused : fUnused) {
      if (unused.root != aRoot) {
        continue;
      }
      if (const TKeySection* key = aContents.Find(unused.path)) {
        for (const auto& value : key->values) {
          if (SameText(value.first, unused.name)) {
            return true;
          }
        }
      }
    }
    return false;
  }

  std::string fUserFile;
  std::string fMachineFile;
  std::function<void(const std::string&)> fReport;
  // Whether the file's present trouble has been told already.
  bool fUserReported = false;
  bool fMachineReported = false;
  // What has been told in this run.
  std::set<std::string> fReported;
  std::vector<TUnusedValue> fUnused;
  std::string fLastError;
};

}  // namespace

std::unique_ptr<TRegistryStore> CreateRegistryStore(
    std::string aUserFile, std::string aMachineFile,
    std::function<void(const std::string&)> aReport) {
  return std::make_unique<TFileRegistryStore>(std::move(aUserFile), std::move(aMachineFile),
                                              std::move(aReport));
}

std::string DefaultUserSettingsFile() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string folder;
  // Only an absolute path is taken; an empty or relative one is passed over for the folder under
  // HOME. With HOME as "/home/u" the result is "/home/u/.config/quillmar-mobiles/settings.reg".
  if (config != nullptr && config[0] == '/') {
    folder = config;
  } else {
    const char* home = std::getenv("HOME");
    folder = std::string(home != nullptr ? home : "") + "/.config";
  }
  return folder + "/quillmar-mobiles/settings.reg";
}

}  // namespace qm::platform::posix
