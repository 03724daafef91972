/*
 * Hashes agency passwords with libsodium's crypto_pwhash_str and checks a typed password against
 * the stored form, whether that is a hash, an empty text or a clear text.
 */
#include "store/PasswordHash.h"

#include <sodium.h>

#include <QByteArray>

#include "common/Failure.h"

namespace varnholt {

namespace {

void initialiseSodium() {
  // The static runs sodium_init once per run; a failed result is kept, so every later call throws
  // Failure 7 again without retrying.
  static const bool ready = sodium_init() >= 0;
  if (!ready) {
    throw Failure(7, QStringLiteral("PasswordHash"), QStringLiteral("無法啟用密碼程式庫"));
  }
}

// The password's bytes, wiped when they are no longer needed.
class SecretBytes {
 public:
  explicit SecretBytes(const QString& text) : bytes_(text.toUtf8()) {}
  ~SecretBytes() { sodium_memzero(bytes_.data(), static_cast<size_t>(bytes_.size())); }
  SecretBytes(const SecretBytes&) = delete;
  SecretBytes& operator=(const SecretBytes&) = delete;
  const char* data() const { return bytes_.constData(); }
  unsigned long long size() const { return static_cast<unsigned long long>(bytes_.size()); }

 private:
  QByteArray bytes_;
};

}  // namespace

QString PasswordHash::hash(const QString& password) {
  if (password.isEmpty()) return {};
  initialiseSodium();
  const SecretBytes secret(password);
  // crypto_pwhash_STRBYTES holds the whole hash text including its terminating zero, which
  // fromLatin1 then reads up to.
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(out, secret.data(), secret.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    throw failures::outOfMemory(QStringLiteral("PasswordHash"));
  }
  return QString::fromLatin1(out);
}

bool PasswordHash::matches(const QString& stored, const QString& typed) {
  if (stored.isEmpty()) return typed.isEmpty();
  if (typed.isEmpty()) return false;
  // Reached only when both texts are non-empty, so a clear text is compared only against a typed
  // answer.
  if (!isHash(stored)) return stored == typed;
  initialiseSodium();
  const QByteArray hashText = stored.toLatin1();
  // A genuine hash text plus its terminator fits in STRBYTES, so a longer stored text is refused
  // before the library reads it.
  if (hashText.size() >= crypto_pwhash_STRBYTES) return false;
  const SecretBytes secret(typed);
  return crypto_pwhash_str_verify(hashText.constData(), secret.data(), secret.size()) == 0;
}

bool PasswordHash::isHash(const QString& stored) {
  return stored.startsWith(QLatin1String("$argon2"));
}

}  // namespace varnholt
