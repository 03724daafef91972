#pragma once

#include "common/Desktop.h"

namespace varnholt {

// The Linux desktop: xdg-open for files and links, xdg-email for mail. Programs are
// started with argument lists, never through a shell.
class QtDesktop : public Desktop {
 public:
  bool openFile(const QString& path) override;
  bool openUrl(const QString& url) override;
  bool composeMail(const MailDraft& draft) override;
};

}  // namespace varnholt
