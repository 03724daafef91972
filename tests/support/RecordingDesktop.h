/*
 * Test Desktop that records every file, URL and mail request in public lists and returns the
 * public succeed flag from each call, so a test can make desktop actions fail.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "common/Desktop.h"

namespace varnholt::testing {

class RecordingDesktop : public Desktop {
 public:
  bool openFile(const QString& path) override {
    openedFiles.append(path);
    return succeed;
  }
  bool openUrl(const QString& url) override {
    openedUrls.append(url);
    return succeed;
  }
  bool composeMail(const MailDraft& draft) override {
    mails.push_back(draft);
    return succeed;
  }

  bool succeed = true;
  QStringList openedFiles;
  QStringList openedUrls;
  std::vector<MailDraft> mails;
};

}  // namespace varnholt::testing
