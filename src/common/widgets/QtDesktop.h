#pragma once

#include "common/Desktop.h"

namespace varnholt {

// The Linux desktop: xdg-open for files and links, xdg-email for mail. Programs are
// started with argument lists, never through a shell. A mail (or "mailto:" link) counts as
// handed over only when the helper says so by its exit status, waited for at most
// `handOverWaitMs`; a helper still running then holds the mail program in its foreground.
class QtDesktop : public Desktop {
 public:
  explicit QtDesktop(int handOverWaitMs = 5000) : handOverWaitMs_(handOverWaitMs) {}

  bool openFile(const QString& path) override;
  bool openUrl(const QString& url) override;
  bool composeMail(const MailDraft& draft) override;

 private:
  int handOverWaitMs_;
};

}  // namespace varnholt
