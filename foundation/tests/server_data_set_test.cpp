#include "foundation/server_data_set.h"

#include "foundation/error.h"
#include "foundation/vela_data_set_tools.h"

#include <gtest/gtest.h>

#include <optional>

namespace cardo {

// A one-column table of the given type with these values (nullopt: a null).
struct SdsTable
{
    template <typename T, typename Set>
    static void fill(ServerDataSet &ds, FieldType type, int size,
                     std::initializer_list<std::optional<T>> values, Set set)
    {
        ds.initTempDataset();
        ds.addFieldDef({QStringLiteral("CODIGO"), type, size});
        ds.createTempDataset();
        for (const auto &v : values) {
            ds.append();
            if (v) {
                set(ds.field(QStringLiteral("CODIGO")), *v);
            }
            ds.post();
        }
    }

    static void texts(ServerDataSet &ds, const QString &codes)
    {
        ds.initTempDataset();
        ds.addStringField(QStringLiteral("CODIGO"), 1);
        ds.createTempDataset();
        for (const QChar c : codes) {
            ds.append();
            ds.field(QStringLiteral("CODIGO")).setAsString(QString(c));
            ds.post();
        }
    }
};

TEST(ServerDataSet, keepsNoChangeLogAndCopiesThroughItsList)
{
    ServerDataSet ds;
    ds.initTempDataset();
    ds.addIntegerField(QStringLiteral("RI_POS"));
    ds.addStringField(QStringLiteral("RI_NOMBRE"), 30);
    for (int i = 0; i < 16; ++i) {
        ds.addStringField(QStringLiteral("RI_ITEM_%1").arg(i, 2, 10, QLatin1Char('0')), 1);
    }
    ds.addFloatField(QStringLiteral("F"));
    ds.addBooleanField(QStringLiteral("L"));
    ds.addDateField(QStringLiteral("D"));
    ds.addDateTimeField(QStringLiteral("DT"));
    ds.addBlobField(QStringLiteral("B"), 10);
    ds.addMemoField(QStringLiteral("RI_COMENTA"), 255);
    ds.createTempDataset();
    EXPECT_EQ(ds.field(QStringLiteral("RI_COMENTA")).dataType(), FieldType::Memo);
    EXPECT_EQ(ds.field(QStringLiteral("RI_COMENTA")).size(), 0);
    EXPECT_EQ(ds.field(QStringLiteral("RI_ITEM_15")).size(), 1);
    for (int i = 1; i <= 3; ++i) {
        ds.append();
        ds.field(QStringLiteral("RI_POS")).setAsInteger(i);
        ds.field(QStringLiteral("RI_NOMBRE")).setAsString(QStringLiteral("Derecho %1").arg(i));
        ds.field(QStringLiteral("RI_COMENTA")).setAsString(QStringLiteral("Nota larga ñ"));
        ds.post();
    }
    ds.first();
    ds.edit();
    ds.field(QStringLiteral("RI_ITEM_00")).setAsString(QStringLiteral("S"));
    ds.post();
    ds.last();
    ds.deleteRecord();
    EXPECT_EQ(ds.changeCount(), 0);

    ServerDataSet copy;
    copy.initTempDataset();
    copy.addIntegerField(QStringLiteral("OTRO"));
    copy.createTempDataset();
    copy.setLista(ds.lista());
    EXPECT_EQ(copy.lista(), ds.lista());
    EXPECT_EQ(copy.changeCount(), 0);
    EXPECT_EQ(copy.findField(QStringLiteral("OTRO")), nullptr);
    EXPECT_EQ(copy.recordCount(), 2);
    copy.append();
    copy.field(QStringLiteral("RI_POS")).setAsInteger(9);
    copy.post();
    EXPECT_EQ(copy.changeCount(), 0);
}

TEST(VelaDataSetTools, siguienteCodigoIsOneAboveTheHighestValue)
{
    ServerDataSet ds;
    const auto setInt = [](Field &f, int v) { f.setAsInteger(v); };
    SdsTable::fill<int>(ds, FieldType::Integer, 0, {}, setInt);
    EXPECT_EQ(siguienteCodigo(ds, QStringLiteral("CODIGO"), 10), 11);

    SdsTable::fill<int>(ds, FieldType::Integer, 0, {3, std::nullopt, 7, 5}, setInt);
    ds.setRecNo(2);
    EXPECT_EQ(siguienteCodigo(ds, QStringLiteral("CODIGO"), 0), 8);
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_EQ(maximoValorCampo(ds, QStringLiteral("CODIGO"), 20), 20);
    EXPECT_EQ(maximoValorCampo(ds, QStringLiteral("NO_EXISTE"), 4), 4);

    SdsTable::fill<int>(ds, FieldType::Integer, 0, {2147483647}, setInt);
    EXPECT_EQ(siguienteCodigo(ds, QStringLiteral("CODIGO"), 0), 2147483648LL);

    ds.edit();
    try {
        (void)siguienteCodigo(ds, QStringLiteral("CODIGO"), 0);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(
            e.message(),
            QString::fromUtf8("No se puede Investigar el Máximo Valor de CODIGO si está en modo de Edición"));
    }
    ds.cancel();

    SdsTable::fill<double>(ds, FieldType::DateTime, 0, {45000.75, 44000.2},
                           [](Field &f, double v) { f.setAsDateTime(DateTime(v)); });
    EXPECT_EQ(maximoValorCampo(ds, QStringLiteral("CODIGO"), 0), 45000);
    SdsTable::fill<double>(ds, FieldType::Float, 0, {99.0}, [](Field &f, double v) { f.setAsFloat(v); });
    EXPECT_EQ(maximoValorCampo(ds, QStringLiteral("CODIGO"), 1), 1);
}

TEST(VelaDataSetTools, siguienteLetraCodigoWalksDigitsThenCapitalsThenSmallLetters)
{
    QString digits;
    QString capitals;
    QString smalls;
    for (char c = '0'; c <= '9'; ++c) {
        digits += QLatin1Char(c);
    }
    for (char c = 'A'; c <= 'Z'; ++c) {
        capitals += QLatin1Char(c);
    }
    for (char c = 'a'; c <= 'z'; ++c) {
        smalls += QLatin1Char(c);
    }
    const struct
    {
        const char *what;
        QString codes;
        bool any;
        QChar next;
    } cases[] = {
        {"none", QString(), false, QLatin1Char('0')},
        {"none, any", QString(), true, QLatin1Char(' ')},
        {"some digits", QStringLiteral("031"), false, QLatin1Char('4')},
        {"digits", digits, false, QLatin1Char('A')},
        {"digits and capitals", digits + capitals, false, QLatin1Char('a')},
        {"all letters", digits + capitals + smalls, false, QChar(0)},
        {"punctuation, any", QStringLiteral("9#"), true, QLatin1Char(':')},
        {"beyond one byte", QString::fromUtf8("€"), false, QChar(0)},
        {"last byte", QString::fromUtf8("ÿ"), true, QChar(0)},
        {"a byte, any", QString::fromUtf8("ñ"), true, QChar(0xF2)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ServerDataSet ds;
        SdsTable::texts(ds, c.codes);
        EXPECT_EQ(siguienteLetraCodigo(ds, QStringLiteral("CODIGO"), c.any), c.next);
    }
}

TEST(VelaDataSetTools, forzaCambioCampoCopiesOnlyValuesThatCount)
{
    ServerDataSet source;
    source.initTempDataset();
    source.addIntegerField(QStringLiteral("I"));
    source.addFloatField(QStringLiteral("F"));
    source.addStringField(QStringLiteral("S"), 10);
    source.addDateField(QStringLiteral("D"));
    source.addBooleanField(QStringLiteral("L"));
    source.createTempDataset();
    ServerDataSet target;
    target.setLista(source.lista());
    target.append();
    target.field(QStringLiteral("I")).setAsInteger(5);
    target.field(QStringLiteral("F")).setAsFloat(2.5);
    target.field(QStringLiteral("S")).setAsString(QStringLiteral("viejo"));
    target.field(QStringLiteral("D")).setAsDateTime(DateTime(40000));
    target.post();

    const struct
    {
        const char *field;
        const char *value;
        bool vacios;
        bool differs;
        const char *after;
    } cases[] = {
        {"I", "0", false, false, "5"},     {"I", "0", true, true, "0"},
        {"I", "", true, false, "0"},       {"I", "7", false, true, "7"},
        {"F", "0", false, false, "2.5"},   {"F", "-1", true, true, "-1"},
        {"S", " ", false, false, "viejo"}, {"S", "nuevo", false, true, "nuevo"},
        {"D", "", false, false, "40000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.value);
        source.emptyDataSet();
        source.append();
        source.field(QLatin1String(c.field)).setAsString(QString::fromLatin1(c.value));
        source.post();
        const Field &from = source.field(QLatin1String(c.field));
        Field &to = target.field(QLatin1String(c.field));
        EXPECT_EQ(valorDiferente(from, to, c.vacios), c.differs);
        forzaCambioCampo(from, to, c.vacios);
        EXPECT_EQ(target.isEditing(), c.differs);
        const QString after =
            to.dataType() == FieldType::Date ? QString::number(to.asDateTime().days()) : to.asString();
        EXPECT_EQ(after, QString::fromLatin1(c.after));
        if (target.isEditing()) {
            target.post();
        }
    }
}

} // namespace cardo
