/*
 * Validates a list of e-mail addresses typed as one text. `clean` normalises the text. `check`
 * splits it on ';' and runs `judge` on each part, stopping at the first part that fails.
 * `failureMessage` words the refusal for that address's number. `judge` tests an address's shape
 * from the positions of '@' and the dots, then checks the characters of its three stretches
 * through `allowed`. Positions are 1-based, and 0 means absent.
 */
#include "agencies/EmailAddresses.h"

#include <QStringList>

namespace varnholt::emailaddresses {

namespace {

bool isAsciiLetterOrDigit(QChar c) {
  return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) ||
         (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
         (c >= QLatin1Char('0') && c <= QLatin1Char('9'));
}

// Whether the characters of `address` at the 1-based positions from..to are all allowed.
bool allowed(const QString& address, int from, int to, const QString& symbols) {
  // When `from` is greater than `to` the loop never runs, so an empty stretch passes.
  for (int position = from; position <= to; ++position) {
    const QChar c = address[position - 1];
    if (!isAsciiLetterOrDigit(c) && !symbols.contains(c)) return false;
  }
  return true;
}

// 1-based position of `what` in `text` from the 1-based position `start` on; 0 when absent.
int find(const QString& text, QChar what, int start) {
  // `indexOf` takes a 0-based start and gives -1 when absent, so both ends shift by one: a '@' at
  // index 2 returns 3, and no match returns 0.
  return static_cast<int>(text.indexOf(what, start - 1)) + 1;
}

enum class Verdict { Passes, BadShape, BadCharacter };

Verdict judge(const QString& address) {
  const QChar at = QLatin1Char('@');
  const QChar dot = QLatin1Char('.');
  const int n = static_cast<int>(address.size());
  const int a = find(address, at, 1);
  const int a2 = a > 0 ? find(address, at, a + 1) : 0;
  const int d = find(address, dot, a + 1);
  int k = 1;
  for (int p = d; p > 3;) {
    p = find(address, dot, p + 1);
    if (p > 0) ++k;
  }
  if (k > 3 || d <= a + 1 || a2 != 0 || n <= 4 || a <= 1) return Verdict::BadShape;
  if (!allowed(address, 1, a - 1, QStringLiteral(".-_")) ||
      !allowed(address, a + 1, d - 1, QStringLiteral(".-")) ||
      !allowed(address, d + 1, n, QStringLiteral("."))) {
    return Verdict::BadCharacter;
  }
  return Verdict::Passes;
}

// This loops because `replace` works on non-overlapping matches: ";;;;" becomes ";;" in one pass
// and ";" in the next.
void collapse(QString& text, const QString& twice, const QString& once) {
  while (text.contains(twice)) text.replace(twice, once);
}

}  // namespace

QString clean(QString text) {
  // Spaces are removed first, so "a; ;b" reaches the collapse as "a;;b" and ends as "a;b".
  text.remove(QLatin1Char(' '));
  text.remove(QChar(0x3000));
  collapse(text, QStringLiteral(";;"), QStringLiteral(";"));
  collapse(text, QStringLiteral(".."), QStringLiteral("."));
  while (text.endsWith(QLatin1Char(';'))) text.chop(1);
  while (text.endsWith(QLatin1Char('.'))) text.chop(1);
  return text;
}

std::optional<BadAddress> check(const QString& cleaned) {
  if (cleaned.isEmpty()) return std::nullopt;
  const QStringList addresses = cleaned.split(QLatin1Char(';'));
  for (int i = 0; i < addresses.size(); ++i) {
    const Verdict verdict = judge(addresses[i]);
    if (verdict != Verdict::Passes) return BadAddress{i + 1, verdict == Verdict::BadShape};
  }
  return std::nullopt;
}

QString failureMessage(int number) {
  return QStringLiteral("第 ") + QString::number(number) +
         QStringLiteral(
             " 個 E-MAIL 格式有誤，請修改。\r\n\r\n\r\n"
             "※ 合法 Email Address 格式 ※\r\n\r\n"
             "　1) 1個以上 Email 請以【;】分隔\r\n"
             "　2) 收件人名稱、收件位址可以是英文、數字、特定符號( . - _ )\r\n"
             "　3) @ 之前為【收件人名稱】可以是【英文、數字、特定符號( . - _ )】\r\n"
             "　4) @ 後第一欄【主機名稱】可以是【英文、數字、特定符號( . - )】\r\n"
             "　5) 其餘欄位【主機位址】限定只能是【英文】\r\n"
             "　6) 合法欄位 請以【.】做分界，應為 2~4 欄");
}

}  // namespace varnholt::emailaddresses
