// Arbitrary bytes as Driver and XDriver, read by the settings window into its two folder fields;
// what a field shows is UTF-8, a field that the window would write reads back as it stands, and a file
// that gives no setting (one not in Shift_JIS) leaves its field empty and is told in one message.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "fuzz_inputs.h"
#include "launcher/frmKwEnv.h"
#include "launcher/launcher_files.h"
#include "marketdata/bar_store.h"
#include "platform/files.h"
#include "platform/text.h"

using namespace deriza;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto present = in.ConsumeIntegral<uint8_t>();
  const std::string driver = fuzz::Part(in, 1024);
  const std::string xdriver = in.ConsumeRemainingBytesAsString();

  const fuzz::InputFolder folder("fuzz_settings");
  if (present & 1) folder.Write(present & 4 ? "DRIVER" : "Driver", driver);
  if (present & 2) folder.Write("XDriver", xdriver);

  Desktop desktop;
  RecordingMessageBoxService messages;
  frmKwEnv window(desktop, messages, folder.path());
  window.Show();
  bool told = false;
  for (const char* name : {"Driver", "XDriver"}) {
    std::string field;
    const ReadResult read = ReadSettingFile(folder / name, field);
    const bool tell = !read && read.Status != ReadStatus::Missing;
    FUZZ_CHECK(!tell || read.Status == ReadStatus::NotShiftJis);
    FUZZ_CHECK(window.txtDrv(name[0] == 'D' ? 0 : 1).Text == (read ? field : std::string()));
    told = told || tell;
  }
  FUZZ_CHECK(messages.Messages.size() == (told ? 1u : 0u));
  for (TextBox& box : window.txtDrv) {
    FUZZ_CHECK(fuzz::IsUtf8(box.Text));
    if (const auto line = FolderSettingLine(box.Text)) {
      std::string field;
      FieldReader reader = FieldReader::FromBytes(Utf8ToCp932(*line) + "\r\n");
      if (!reader.ReadText(field)) field.clear();  // an empty line is an empty setting
      FUZZ_CHECK(field == box.Text);
    }
  }
  return 0;
}
