// The core's decimal separator is the one Qt's locale data gives for every locale Qt knows.
#include <gtest/gtest.h>

#include <QLocale>

#include <set>

#include "calc/Regional.h"

namespace kavrel {
namespace {

char SeparadorQt(const QString& nombre) {
  return QLocale(nombre).decimalPoint() == QStringLiteral(",") ? ',' : '.';
}

TEST(RegionalQt, MismoSeparadorQueQt) {
  std::set<QString> nombres;
  for (const QLocale& l :
       QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory)) {
    nombres.insert(l.name());
    nombres.insert(l.name().section(QLatin1Char('_'), 0, 0));  // the language alone
  }
  ASSERT_GT(nombres.size(), 300U);
  for (const QString& base : nombres) {
    for (const QString& nombre :
         {base, base + QStringLiteral(".UTF-8"), base + QStringLiteral("@euro"),
          QString(base).replace(QLatin1Char('_'), QLatin1Char('-'))}) {
      EXPECT_EQ(SeparadorDecimalDe(nombre.toStdString()), SeparadorQt(nombre))
          << nombre.toStdString();
    }
  }
  for (const char* raro : {"", "C", "POSIX", "C.UTF-8", "xx_YY", "es_DE", "en_DE", "sr_Latn_RS"})
    EXPECT_EQ(SeparadorDecimalDe(raro), SeparadorQt(QString::fromLatin1(raro))) << raro;
}

}  // namespace
}  // namespace kavrel
