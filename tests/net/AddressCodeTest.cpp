#include "net/AddressCode.h"

#include "app/RandomSource.h"

#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

int PairValue(const QString& code, int pair) { return code.mid(1 + 2 * pair, 2).toInt(nullptr, 36); }

} // namespace

TEST(AddressCode, EveryByteInEveryPlaceComesBack)
{
    RandomSource random;
    random.Seed(36);
    const QRegularExpression shape(QStringLiteral("^a[0-9a-z]{10}$"));
    QSet<int> randomBytes;
    for (int place = 0; place < 4; ++place) {
        for (int byte = 0; byte <= 255; ++byte) {
            // The other places carry values of their own, so a swapped place shows.
            QStringList parts{QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("40")};
            parts[place] = QString::number(byte);
            const QString address = parts.join(u'.');
            // Each address with several random bytes.
            for (int draw = 0; draw < 4; ++draw) {
                const QString code = EncodeAddress(address, random);
                ASSERT_TRUE(shape.match(code).hasMatch()) << code.toStdString();
                randomBytes.insert(PairValue(code, 0));
                ASSERT_EQ(DecodeAddress(code), address) << code.toStdString();
            }
        }
    }
    // The draws above met every random byte, so none of them breaks the round trip.
    EXPECT_EQ(randomBytes.size(), 256);
}

TEST(AddressCode, KeepsItsOrderOfTheFourNumbers)
{
    // Codes typed from another copy of the program must keep meaning the same address:
    // a random pair, then the third, first, fourth and second number.
    EXPECT_EQ(DecodeAddress(QStringLiteral("a00005c014o")), QStringLiteral("192.168.0.1"));
    RandomSource random;
    const QString code = EncodeAddress(QStringLiteral("192.168.0.1"), random);
    EXPECT_EQ(code.mid(3), QStringLiteral("005c014o"));
}

TEST(AddressCode, CaseDoesNotMatter)
{
    RandomSource random;
    random.Seed(7);
    for (const QString& address : {QStringLiteral("192.168.0.1"), QStringLiteral("255.0.36.35"), QStringLiteral("8.8.4.4")}) {
        const QString code = EncodeAddress(address, random);
        QString mixed = code;
        for (qsizetype i = 0; i < mixed.size(); i += 2)
            mixed[i] = mixed[i].toUpper();
        for (const QString& typed : {code, code.toUpper(), mixed})
            EXPECT_EQ(DecodeAddress(typed), address) << typed.toStdString();
    }
}

TEST(AddressCode, APairAbove255GivesNothing)
{
    // "73" is 7 × 36 + 3 = 255, "74" is 256, "zz" is 1295.
    EXPECT_EQ(DecodeAddress(QStringLiteral("a0073737373")), QStringLiteral("255.255.255.255"));
    for (const QString& code : {QStringLiteral("a0074000000"), QStringLiteral("a0000740000"), QStringLiteral("a0000000074"),
                               QStringLiteral("a00zz000000"), QStringLiteral("A00ZZ000000")})
        EXPECT_EQ(DecodeAddress(code), std::nullopt) << code.toStdString();
}

TEST(AddressCode, TellsCodesFromAddresses)
{
    const struct {
        QString text;
        bool code;
    } cases[] = {
        {QStringLiteral("a12b3c4d5e6"), true},
        {QStringLiteral("A1x"), true},
        // A host name that begins with "a" and has no "." is taken as a code.
        {QStringLiteral("alpha"), true},
        {QStringLiteral("a.b"), false},
        {QStringLiteral("abc.example.com"), false},
        {QStringLiteral("192.168.0.1"), false},
        {QStringLiteral("localhost"), false},
        {QString(), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAddressCode(c.text), c.code) << c.text.toStdString();
}
