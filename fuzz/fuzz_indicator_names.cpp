// Arbitrary bytes as SHIHYOQZ.NAM, added to the host's indicator list: every field one entry,
// numbered from 1 and indented by the digits its number lacks of three.
#include <string>

#include "fuzz_inputs.h"
#include "platform/files.h"
#include "stocklists/stock_lists.h"
#include "support/host_form.h"

using namespace deriza;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const fuzz::InputFolder folder("fuzz_indicator_names");
  folder.Write("SHIHYOQZ.NAM", file);
  Desktop desktop;
  frmHost host(desktop);
  FUZZ_CHECK(LoadIndicatorNames(IndicatorPanel(host), folder.path()).ok());

  // The same fields as a sequential reader takes them from the file.
  FieldReader reader = FieldReader::FromBytes(file);
  std::string field;
  int n = 0;
  while (!reader.AtEnd() && reader.ReadText(field)) {
    ++n;
    FUZZ_CHECK(n <= host.lstShihyo.ListCount());
    const std::string& entry = host.lstShihyo.List(n - 1);
    const size_t blanks = n < 10 ? 2 : n < 100 ? 1 : 0;
    FUZZ_CHECK(entry == std::string(blanks, ' ') + field && fuzz::IsUtf8(entry));
  }
  FUZZ_CHECK(n == host.lstShihyo.ListCount());
  return 0;
}
