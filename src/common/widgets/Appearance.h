#pragma once

class QApplication;

namespace varnholt {

// The look of both programs: Traditional Chinese glyphs and Qt's own texts in zh_TW.
void applyTraditionalChineseLook(QApplication& app);

}  // namespace varnholt
