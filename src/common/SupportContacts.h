#pragma once

#include <QString>

namespace varnholt::support {

// The maker's support contacts, shown in the about box and the recovery message.
inline const QString kTelephone = QStringLiteral("(02)2700-1234");
inline const QString kEmail = QStringLiteral("service@marlvex.example");
inline const QString kSecondEmail = QStringLiteral("support@marlvex.example");
// The maker's report mailbox: the submission address a new agency starts with.
inline const QString kReportMailbox = QStringLiteral("report@marlvex.example");
inline const QString kWebSite = QStringLiteral("https://www.marlvex.example/");

}  // namespace varnholt::support
