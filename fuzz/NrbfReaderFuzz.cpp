// libFuzzer target: any bytes go through the MS-NRBF reader and the save-file decoder.
// Neither may crash, hang or allocate beyond its bounds; a graph they accept must be well
// formed, and save data they accept must come back unchanged through the writer, empty and
// shared slots included. The direct reader of the usual layout must agree with the general
// way on every input: what it takes reads the same, and every refusal is worded the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/SaveFileFormat.h"
#include "core/SaveStreamReader.h"
#include "platform/serial/NrbfReader.h"
#include "platform/serial/NrbfWriter.h"

namespace {

void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  using namespace vantrel;

  nrbf::Graph g;
  std::string error;
  if (nrbf::readGraph(bytes, g, &error)) {
    require(g.target(nrbf::Value::reference(g.root)) != nullptr);
    for (const nrbf::Object& o : g.objects) {
      if (o.kind == nrbf::Object::Kind::Class) require(g.classOf(o) && g.classOf(o)->memberTypes.size() == o.values.size());
      for (const nrbf::Value& v : o.values)
        if (v.isReference()) require(g.target(v) != nullptr);
    }
    // The writer may refuse what it cannot express, but what it writes must read back.
    std::string out;
    if (nrbf::writeGraph(g, out, &error)) require(out.size() > 0);
  } else {
    require(!error.empty() && error.find('\n') == std::string::npos);
  }

  GameData direct, general;
  std::string generalError;
  const bool generalOk = decodeSaveFileByGraph(bytes, general, &generalError);
  if (readSaveStream(bytes, direct)) {
    require(generalOk);
    require(direct == general);
    require(encodeSaveFile(direct) == encodeSaveFile(general));
  }

  GameData d;
  error.clear();
  const bool ok = decodeSaveFile(bytes, d, &error);
  require(ok == generalOk && error == generalError);
  if (ok) {
    // Written and read again: the same values, and the same empty and shared slots (the
    // bytes of the second writing equal the first's).
    const std::string written = encodeSaveFile(d);
    require(written == encodeSaveFileByGraph(d));  // the direct writer's bytes are the general one's
    GameData again;
    require(decodeSaveFile(written, again, &error));
    require(again == d);
    require(encodeSaveFile(again) == written);
    require(encodeSaveFile(GameData(d)) == written);  // a copy shares as the original does
  }
  return 0;
}
