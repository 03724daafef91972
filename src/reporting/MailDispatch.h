#pragma once

#include <QString>

#include "store/Seams.h"

namespace varnholt {

// The report mail: "37001 3 月份 歲出用途別月資料報送通知", for the payables period
// "37001 應付數 歲出用途別月資料報送通知".
QString reportMailSubject(const QString& agencyCode, const QString& month);
// One line: agency name, the attached archive, where it lies, contact person and telephone.
QString reportMailBody(const Session& session, const QString& archiveName);

// Opens a "mailto:" link with the address and the non-empty fields (Subject, Body, CC, BCC,
// Attach) in the desktop's mail program. Every value is percent-encoded (UTF-8), so the mail
// program receives exactly these texts and the attachment path, and no text can add or change
// a field of the link. False when no program took the link.
bool SendMail(Desktop& desktop, const QString& address, const QString& subject, const QString& body,
              const QString& cc, const QString& bcc, const QString& attach);

// 郵寄報送檔: prepares the report mail with the archive attached in the user's mail program, who
// sends it there; keeps a copy of the archive in BACKUP; a consolidating agency's consolidation
// messages are emptied. When the mail program cannot be reached the user is told how to send
// the archive by hand.
class MailDispatch {
 public:
  enum class Way {
    MailProgram,  // a new message in the desktop's mail program, with the notices around it
    MailtoLink,   // a "mailto:" link
  };

  explicit MailDispatch(const Seams& seams)
      : session_(seams.session), prompter_(seams.prompter), desktop_(seams.desktop) {}

  void send(Way way, const QString& month, const QString& archiveName);

  // 其他郵件軟體: only the hint for sending by hand.
  void showOtherMailProgramsHint();

 private:
  Session& session_;
  Prompter& prompter_;
  Desktop& desktop_;
};

}  // namespace varnholt
