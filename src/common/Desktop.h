#pragma once

#include <QString>

namespace varnholt {

struct MailDraft {
  QString to;
  QString subject;
  QString body;
  QString attachment;  // absolute path, may be empty
};

// The user's desktop: default applications for files, links and mail.
class Desktop {
 public:
  virtual ~Desktop() = default;
  // Opens a file in its default application (a workbook in the spreadsheet program).
  virtual bool openFile(const QString& path) = 0;
  // Opens a link (a web address, a "mailto:" link) with the desktop's handler.
  virtual bool openUrl(const QString& url) = 0;
  // Opens a new message in the desktop's mail program; the user sends it there.
  virtual bool composeMail(const MailDraft& draft) = 0;
};

}  // namespace varnholt
