/*
 * Checks how the settings object loads, converts, saves and retries its values, with the server
 * calls replaced by fields that a test fills in. Going in, a text placed with sirve is loaded by
 * conectar and read through the typed getters. Going out, descargar builds an array of changes
 * that is kept in enviados. Settings are named by number but travel by array position, and an
 * element reading NIL stands for no change. Each test builds its own object, so no value passes
 * from one test to another.
 */
#include "settings/dm_base_global.h"

#include "foundation/date_utils.h"
#include "foundation/error.h"
#include "foundation/format_settings.h"

#include <gtest/gtest.h>

#include <QList>

#include <cmath>

namespace cardo {

// The settings object over a server of the test's own: the texts it serves, what it was sent,
// and the failures it is told to give.
class GlobalesServidorDePrueba final : public DmBaseGlobal
{
public:
    // Starts with an empty text in every position, so a test that serves nothing loads settings
    // without a value.
    OleVariant globales = GlobalesServidorDePrueba::arregloVacio();
    OleVariant descripciones;
    bool fallaLectura = false;
    bool fallaEscritura = false;
    // Errors reported through the count of a save that returns normally; fallaEscritura makes the
    // same call throw instead.
    int erroresAlGrabar = 0;
    // One array for each attempt to save, refused attempts included.
    QList<OleVariant> enviados;
    int grabadosDescripciones = 0;

    static OleVariant arregloVacio()
    {
        OleVariant arreglo = OleVariant::createArray(0, Globales::kNumGlobales, varVariant);
        // The upper bound is inclusive, so the array has kNumGlobales + 1 elements and the loop
        // has to use <=.
        for (int p = 0; p <= Globales::kNumGlobales; ++p) {
            arreglo.setAt(p, OleVariant(QString()));
        }
        return arreglo;
    }
    void sirve(int numero, const QString &texto)
    {
        // The change is seen by the object under test only after the next conectar, which reads
        // this array again.
        globales.setAt(posicionGlobal(numero), OleVariant(texto));
    }
    // The text last sent for a setting.
    QString enviado(int numero) const { return enviados.last().at(posicionGlobal(numero)).toString(); }
    // Counts the elements of the last array that are not NIL, so a setting sent as an empty text
    // is a change too. Something must have been sent before, because last needs a list that is not
    // empty.
    int cambiosEnviados() const
    {
        int cambios = 0;
        for (int p = 0; p <= Globales::kNumGlobales; ++p) {
            cambios += enviados.last().at(p).toString() != QLatin1String("NIL");
        }
        return cambios;
    }

protected:
    OleVariant getGlobales() override
    {
        if (fallaLectura) {
            throw Error(QStringLiteral("Servidor no disponible"));
        }
        return globales;
    }
    void grabaGlobales(const OleVariant &delta, bool, int &errorCount) override
    {
        // Recorded before either kind of failure, so a test can look at what a refused save tried
        // to send.
        enviados.append(delta);
        if (fallaEscritura) {
            throw Error(QStringLiteral("Servidor no disponible"));
        }
        errorCount = erroresAlGrabar;
    }
    OleVariant getDescripcionesGV() override { return descripciones; }
    void grabaDescripcionesGV(const OleVariant &, bool, int &errorCount) override
    {
        ++grabadosDescripciones;
        errorCount = 0;
    }
};

// Writes a number with the decimal separator in force, so the tests do not depend on the regional
// settings: where that is a comma, 12.5 is served as 12,5.
static QString globalesPruebaReal(const char *texto)
{
    return QString::fromLatin1(texto).replace(QLatin1Char('.'), FormatSettings::current().decimalSeparator);
}

TEST(DmBaseGlobal, readsTheTypeDefaultsBeforeAnyLoad)
{
    GlobalesServidorDePrueba global;
    for (const GlobalDefinicion &d : tablaGlobales()) {
        SCOPED_TRACE(d.numero);
        EXPECT_FALSE(global.getGlobalBooleano(d.numero));
        EXPECT_EQ(global.getGlobalInteger(d.numero), 0);
        EXPECT_EQ(global.getGlobalReal(d.numero), 0.0);
        // Reading a Boolean as a date throws whatever its value, so those settings are left out of
        // this check.
        if (d.tipo != TipoGlobal::tgBooleano) {
            EXPECT_TRUE(global.getGlobalDate(d.numero).isEmpty());
        }
        EXPECT_EQ(global.getGlobalString(d.numero), QString());
    }
}

TEST(DmBaseGlobal, loadsEachTypeFromItsServerText)
{
    GlobalesServidorDePrueba global;
    // The first letter of leido picks the getter and the rest is the value expected from it: N-12
    // expects the integer -12. The cases fix the limits of each type: only a capital S is true,
    // blanks around a number are ignored, and 1e3, an integer beyond 32 bits, a month 13 or a 30
    // February load as no value instead of failing.
    const struct
    {
        int numero;
        const char *texto;
        const char *leido;
    } cases[] = {
        {41, "S", "B1"},
        {42, "s", "B0"},
        {54, "NIL", "B0"},
        {55, "N", "B0"},
        {2081, "S", "B1"},
        {39, "12.5", "F12.5"},
        {43, " 7.25 ", "F7.25"},
        {47, "", "F0"},
        {48, "abc", "F0"},
        {49, "1e3", "F0"},
        {40, "7", "N7"},
        {45, " -12 ", "N-12"},
        {46, "x1", "N0"},
        {50, "NIL", "N0"},
        {51, "99999999999", "N0"},
        {68, "20250131", "D20250131"},
        {130, "20251301", "D0"},
        {182, "NIL", "D0"},
        {185, "18991230", "D0"},
        {186, "20240230", "D0"},
        {1, "Peña, S.A.", "TPeña, S.A."},
        {2, "NIL", "T"},
        {2001, "Programa", "TPrograma"},
    };
    for (const auto &c : cases) {
        const QString texto = QString::fromUtf8(c.texto);
        // Only the float settings go through the separator change; the dots in a text such as S.A.
        // must stay as they are.
        global.sirve(c.numero,
                     getTipoGlobal(c.numero) == TipoGlobal::tgFloat ? globalesPruebaReal(c.texto) : texto);
    }
    global.conectar();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numero);
        const QString leido = QString::fromUtf8(c.leido);
        const QString valor = leido.mid(1);
        switch (leido.at(0).toLatin1()) {
        case 'B':
            EXPECT_EQ(global.getGlobalBooleano(c.numero), valor == QLatin1String("1"));
            break;
        case 'F':
            EXPECT_EQ(global.getGlobalReal(c.numero), valor.toDouble());
            break;
        case 'N':
            EXPECT_EQ(global.getGlobalInteger(c.numero), valor.toInt());
            break;
        case 'D':
            EXPECT_EQ(global.getGlobalDate(c.numero), aaaammddAFecha(valor));
            break;
        default:
            EXPECT_EQ(global.getGlobalString(c.numero), valor);
        }
    }
    // The dates expected in the loop come from aaaammddAFecha, so one of them is also compared
    // with a date built from its parts.
    EXPECT_EQ(global.getGlobalDate(68), DateTime::encodeDate(2025, 1, 31));
    // A Boolean read as an integer is 1 or 0.
    global.sirve(Globales::kPrestamosCedulaMensual, QStringLiteral("S"));
    global.conectar();
    EXPECT_EQ(global.getGlobalInteger(Globales::kPrestamosCedulaMensual), 1);
}

TEST(DmBaseGlobal, loadsMissingAndUnreadableElementsAsNoValue)
{
    GlobalesServidorDePrueba global;
    // Ends at position 10 and holds S throughout. Setting 10 is therefore read, while 41 would be
    // true if anything had been found for it.
    OleVariant corto = OleVariant::createArray(0, 10, varVariant);
    for (int p = 0; p <= 10; ++p) {
        corto.setAt(p, OleVariant(QStringLiteral("S")));
    }
    global.globales = corto;
    global.conectar();
    EXPECT_EQ(global.getGlobalString(10), QStringLiteral("S"));
    EXPECT_FALSE(global.getGlobalBooleano(41));
    EXPECT_EQ(global.getGlobalString(2001), QString());

    // A reply that is no array still counts as a load: setting 10 loses the S it got from the
    // short array.
    global.globales = OleVariant(QStringLiteral("no es un arreglo"));
    global.conectar();
    EXPECT_EQ(global.getGlobalString(10), QString());
}

TEST(DmBaseGlobal, aFailedLoadKeepsThePreviousValues)
{
    GlobalesServidorDePrueba global;
    int cargas = 0;
    global.setAlCargar([&] { ++cargas; });
    global.sirve(1, QStringLiteral("Primera"));
    global.conectar();
    EXPECT_EQ(cargas, 1);
    global.sirve(1, QStringLiteral("Segunda"));
    global.fallaLectura = true;
    // The error reaches the caller, the values of the first load stay whole, and the load callback
    // is not run a second time.
    EXPECT_THROW(global.conectar(), Error);
    EXPECT_EQ(global.getGlobalString(1), QStringLiteral("Primera"));
    EXPECT_EQ(cargas, 1);
}

TEST(DmBaseGlobal, aNumberOutsideTheCatalogueIsAnError)
{
    GlobalesServidorDePrueba global;
    // Covers the edges of the catalogue: 0 and below, the gap from 346 to 2000 between its two
    // ranges, and 2082, just after 2081.
    for (const int n : {0, -1, 346, 2000, 2082, 100000}) {
        SCOPED_TRACE(n);
        EXPECT_THROW(global.getGlobalBooleano(n), Error);
        EXPECT_THROW(global.getGlobalInteger(n), Error);
        EXPECT_THROW(global.getGlobalReal(n), Error);
        EXPECT_THROW(global.getGlobalDate(n), Error);
        EXPECT_THROW(global.getGlobalString(n), Error);
    }
    for (const char *nombre : {"500", "0", "abc", "", "2082"}) {
        SCOPED_TRACE(nombre);
        VelaParams valores;
        // The valid setting comes with the wrong one to show that a page is taken whole or not at
        // all: its value is neither sent, nor kept, nor left pending.
        valores.addString(QStringLiteral("1"), QStringLiteral("Nueva"));
        valores.addString(QString::fromLatin1(nombre), QStringLiteral("X"));
        EXPECT_THROW(global.descargar(valores, false), Error);
        EXPECT_TRUE(global.enviados.isEmpty());
        EXPECT_EQ(global.getGlobalString(1), QString());
        EXPECT_FALSE(global.hayPendientes());
    }
    // The server would take this text for no change.
    VelaParams nil;
    nil.addString(QStringLiteral("1"), QStringLiteral("NIL"));
    EXPECT_THROW(global.descargar(nil, false), Error);
    EXPECT_TRUE(global.enviados.isEmpty());

    // A negative number names no setting and is left out.
    VelaParams valores;
    valores.addString(QStringLiteral("-5"), QStringLiteral("X"));
    valores.addString(QStringLiteral("1"), QStringLiteral("Nueva"));
    global.descargar(valores, false);
    EXPECT_EQ(global.cambiosEnviados(), 1);
    EXPECT_EQ(global.getGlobalString(1), QStringLiteral("Nueva"));

    // Rows run from 0 to 13 and columns from 0 to 1, and one step outside throws. A row inside the
    // range that was never loaded reads as an empty text instead.
    EXPECT_THROW(global.getArregloDescripcionesGV(14, 0), Error);
    EXPECT_THROW(global.getArregloDescripcionesGV(-1, 0), Error);
    EXPECT_THROW(global.getArregloDescripcionesGV(0, 2), Error);
}

TEST(DmBaseGlobal, readsASettingAsAnotherTypeByConvertingIt)
{
    GlobalesServidorDePrueba global;
    global.sirve(41, QStringLiteral("S"));               // Boolean
    global.sirve(40, QStringLiteral("3"));               // integer
    global.sirve(39, globalesPruebaReal("12.9"));        // float
    global.sirve(43, globalesPruebaReal("-3000000000")); // float beyond an integer
    global.sirve(68, QStringLiteral("20250131"));        // date
    global.sirve(1, QStringLiteral("20240101"));         // text
    global.sirve(2, QStringLiteral("S"));
    global.sirve(3, globalesPruebaReal(" 4.5"));
    global.conectar();

    EXPECT_EQ(global.getGlobalReal(41), 1.0);
    // A Boolean has no text form, so this gives an empty text and not the S that was served. It
    // has no date form either, and there the getter throws.
    EXPECT_EQ(global.getGlobalString(41), QString());
    EXPECT_THROW(global.getGlobalDate(41), Error);
    EXPECT_TRUE(global.getGlobalBooleano(40));
    EXPECT_EQ(global.getGlobalReal(40), 3.0);
    // A number read as a date is a count of days, so 3 gives the date of day 3.
    EXPECT_EQ(global.getGlobalDate(40), DateTime(3.0));
    // The fraction is cut, not rounded: 12.9 gives 12. Read as a date, the same setting keeps its
    // fraction.
    EXPECT_EQ(global.getGlobalInteger(39), 12);
    EXPECT_TRUE(global.getGlobalBooleano(39));
    EXPECT_EQ(global.getGlobalDate(39).days(), 12.9);
    // -3000000000 is below -2147483648, the least 32-bit integer, so the conversion throws. An
    // integer setting whose own text is too large behaves differently and loads as 0.
    EXPECT_THROW(global.getGlobalInteger(43), Error);
    EXPECT_EQ(global.getGlobalReal(68), DateTime::encodeDate(2025, 1, 31).days());
    EXPECT_EQ(global.getGlobalInteger(68), int(DateTime::encodeDate(2025, 1, 31).days()));
    // A text setting is parsed by the rules of the type asked for, so the text 20240101 is the
    // first of January as a date and a plain number as an integer.
    EXPECT_EQ(global.getGlobalDate(1), DateTime::encodeDate(2024, 1, 1));
    EXPECT_EQ(global.getGlobalInteger(1), 20240101);
    EXPECT_TRUE(global.getGlobalBooleano(2));
    EXPECT_FALSE(global.getGlobalBooleano(1));
    EXPECT_EQ(global.getGlobalReal(3), 4.5);
    EXPECT_EQ(global.getGlobalInteger(2), 0);
}

TEST(DmBaseGlobal, sendsOnlyChangedValuesInTheirServerForms)
{
    GlobalesServidorDePrueba global;
    global.sirve(1, QStringLiteral("Igual"));
    global.conectar();

    global.descargar(VelaParams(), false);
    EXPECT_TRUE(global.enviados.isEmpty());

    VelaParams sinCambios;
    sinCambios.addString(QStringLiteral("1"), QStringLiteral("Igual"));
    sinCambios.addBoolean(QStringLiteral("41"), false);
    global.descargar(sinCambios, false);
    // A page with values always reaches the server, even when all of them equal the current ones
    // and every element is NIL. The page without values above sends nothing.
    ASSERT_EQ(global.enviados.size(), 1);
    EXPECT_EQ(global.enviados.last().lowBound(), 0);
    // The numbers go up to 2081 but the array ends at 426, because it is laid out by position and
    // leaves out the gap in the numbering.
    EXPECT_EQ(global.enviados.last().highBound(), 426);
    EXPECT_EQ(global.cambiosEnviados(), 0);

    VelaParams valores;
    // Differs from the loaded Igual only in case, which is enough to be a change.
    valores.addString(QStringLiteral("1"), QStringLiteral("igual"));
    valores.addBoolean(QStringLiteral("41"), true);
    valores.addFloat(QStringLiteral("39"), 12.5);
    valores.addInteger(QStringLiteral("40"), -7);
    valores.addDate(QStringLiteral("68"), DateTime::encodeDate(2025, 1, 31));
    valores.addBoolean(QStringLiteral("2053"), true);
    // Null on a text setting means the empty text that setting 2 already has. It is sent as NIL,
    // so the seven values of this page make six changes.
    valores.addVariant(QStringLiteral("2"), OleVariant::null());
    global.descargar(valores, false);
    EXPECT_EQ(global.cambiosEnviados(), 6);
    EXPECT_EQ(global.enviado(1), QStringLiteral("igual"));
    EXPECT_EQ(global.enviado(41), QStringLiteral("S"));
    EXPECT_EQ(global.enviado(39), globalesPruebaReal("12.5"));
    EXPECT_EQ(global.enviado(40), QStringLiteral("-7"));
    EXPECT_EQ(global.enviado(68), QStringLiteral("20250131"));
    EXPECT_EQ(global.enviado(2053), QStringLiteral("S"));
    EXPECT_EQ(global.enviado(2), QStringLiteral("NIL"));
    EXPECT_EQ(global.getGlobalString(1), QStringLiteral("igual"));
    EXPECT_TRUE(global.getGlobalBooleano(41));
    EXPECT_EQ(global.getGlobalReal(39), 12.5);
    EXPECT_EQ(global.getGlobalInteger(40), -7);
    EXPECT_EQ(global.getGlobalDate(68), DateTime::encodeDate(2025, 1, 31));
    EXPECT_FALSE(global.hayPendientes());
}

TEST(DmBaseGlobal, aFailedSaveKeepsTheValuesPendingUntilTheServerTakesThem)
{
    // Both ways a save can fail must end alike: with false the server returns an error count of 1,
    // with true the call itself throws.
    for (const bool lanza : {false, true}) {
        SCOPED_TRACE(lanza);
        GlobalesServidorDePrueba global;
        int cambiosDiccionario = 0;
        // The callback may run only once the server has taken the values, so the count has to stay
        // at 0 through both failed attempts.
        global.setAlCambiarGlobales([&] { ++cambiosDiccionario; });
        global.conectar();
        global.fallaEscritura = lanza;
        global.erroresAlGrabar = lanza ? 0 : 1;

        VelaParams valores;
        valores.addString(QStringLiteral("1"), QStringLiteral("Nueva"));
        valores.addInteger(QStringLiteral("40"), 5);
        // A try block instead of EXPECT_THROW, so that the message can be compared. The fixed text
        // belongs to the error count; when the server call throws, the message is not checked.
        try {
            global.descargar(valores, true);
            ADD_FAILURE() << "a failed save was reported as done";
        } catch (const Error &error) {
            if (!lanza) {
                EXPECT_EQ(error.message(), QStringLiteral("Error al Grabar en Tabla Global"));
            }
        }
        EXPECT_EQ(global.getGlobalString(1), QString());
        EXPECT_EQ(global.getGlobalInteger(40), 0);
        EXPECT_TRUE(global.hayPendientes());
        EXPECT_EQ(cambiosDiccionario, 0);

        // The retry of the same page sends both values again.
        EXPECT_THROW(global.descargar(valores, true), Error);
        EXPECT_EQ(global.cambiosEnviados(), 2);
        EXPECT_EQ(global.enviado(1), QStringLiteral("Nueva"));

        // Another save sends what is still pending with its own change; a value put back to the
        // current one is no longer pending.
        global.fallaEscritura = false;
        global.erroresAlGrabar = 0;
        VelaParams otra;
        otra.addBoolean(QStringLiteral("41"), true);
        // Setting 40 is pending with 5, but its current value is still 0 because the server never
        // took the 5. Asking for 0 cancels it, and the two changes sent are settings 1 and 41.
        otra.addInteger(QStringLiteral("40"), 0);
        global.descargar(otra, true);
        EXPECT_EQ(global.cambiosEnviados(), 2);
        EXPECT_EQ(global.enviado(1), QStringLiteral("Nueva"));
        EXPECT_EQ(global.enviado(41), QStringLiteral("S"));
        EXPECT_EQ(global.enviado(40), QStringLiteral("NIL"));
        EXPECT_EQ(global.getGlobalString(1), QStringLiteral("Nueva"));
        EXPECT_TRUE(global.getGlobalBooleano(41));
        EXPECT_FALSE(global.hayPendientes());
        EXPECT_EQ(cambiosDiccionario, 1);

        // Once taken, the same values are no change.
        global.descargar(valores, false);
        // Setting 1 already holds Nueva by now, so only setting 40 changes, from 0 to 5.
        EXPECT_EQ(global.cambiosEnviados(), 1);
        EXPECT_EQ(global.enviado(40), QStringLiteral("5"));
    }
}

TEST(DmBaseGlobal, aLoadDropsWhatAFailedSaveLeftPending)
{
    GlobalesServidorDePrueba global;
    global.conectar();
    global.erroresAlGrabar = 2;
    VelaParams valores;
    valores.addString(QStringLiteral("1"), QStringLiteral("Nueva"));
    EXPECT_THROW(global.descargar(valores, false), Error);
    // Loading forgets the pending value of setting 1. Were it kept, the save below would send two
    // changes instead of one.
    global.conectar();
    EXPECT_FALSE(global.hayPendientes());
    global.erroresAlGrabar = 0;
    VelaParams otra;
    otra.addString(QStringLiteral("2"), QStringLiteral("Calle"));
    global.descargar(otra, false);
    EXPECT_EQ(global.cambiosEnviados(), 1);
    EXPECT_EQ(global.enviado(1), QStringLiteral("NIL"));
}

TEST(DmBaseGlobal, loadsTheDescriptionsOfTheGlobalVariables)
{
    GlobalesServidorDePrueba global;
    // The bounds are rows 0 to 12 and columns 0 to 1, one row fewer than the getter accepts, so
    // row 13 can be asked for as a missing one.
    OleVariant matriz = OleVariant::createArray(0, 12, 0, 1, varVariant);
    for (int i = 0; i <= 12; ++i) {
        matriz.setAt(i, 0, OleVariant(QString::number(100 + i)));
        matriz.setAt(i, 1, OleVariant(QStringLiteral("Variable %1").arg(i)));
    }
    // A code that is not a number, or is null, drops the whole row, its description included. The
    // rows after it keep their places: row 12 is still found at 12.
    matriz.setAt(4, 0, OleVariant(QStringLiteral("no es código")));
    matriz.setAt(5, 0, OleVariant::null());
    global.descripciones = matriz;
    global.conectarDescripcionesGV();
    EXPECT_EQ(global.getArregloDescripcionesGV(0, 0), QStringLiteral("100"));
    EXPECT_EQ(global.getArregloDescripcionesGV(0, 1), QStringLiteral("Variable 0"));
    EXPECT_EQ(global.getArregloDescripcionesGV(12, 1), QStringLiteral("Variable 12"));
    EXPECT_EQ(global.getArregloDescripcionesGV(4, 0), QString());
    EXPECT_EQ(global.getArregloDescripcionesGV(4, 1), QString());
    EXPECT_EQ(global.getArregloDescripcionesGV(5, 1), QString());
    EXPECT_EQ(global.getArregloDescripcionesGV(13, 0), QString()); // past the server's rows

    // As with the settings, a reply that is no array clears the descriptions loaded before.
    global.descripciones = OleVariant(7);
    global.conectarDescripcionesGV();
    EXPECT_EQ(global.getArregloDescripcionesGV(0, 0), QString());
}

TEST(DmBaseGlobal, specialProjectsAreTheBitsOfAHexadecimalText)
{
    GlobalesServidorDePrueba global;
    // Hexadecimal A is 1010 in binary, so bits 1 and 3 are set. These are the values of peCosteo
    // and pePolizaEspecial in the enumeration, while peProg19 is bit 21, past the end of the text,
    // and reads as off.
    global.sirve(Globales::kProyectosEspeciales, QStringLiteral("A"));
    global.conectar();
    const struct
    {
        ProyectoEspecial proyecto;
        bool activo;
    } cases[] = {
        {ProyectoEspecial::peNinguno, false},          {ProyectoEspecial::peCosteo, true},
        {ProyectoEspecial::peTransferencias, false},   {ProyectoEspecial::pePolizaEspecial, true},
        {ProyectoEspecial::peRecontrataciones, false}, {ProyectoEspecial::peProg19, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.proyecto));
        EXPECT_EQ(global.okProyectoEspecial(c.proyecto), c.activo);
    }
    // A text that is empty, blank or not hexadecimal turns the project off without an error.
    for (const char *texto : {"", "  ", "XYZ"}) {
        global.sirve(Globales::kProyectosEspeciales, QString::fromLatin1(texto));
        global.conectar();
        EXPECT_FALSE(global.okProyectoEspecial(ProyectoEspecial::peCosteo));
    }
}

} // namespace cardo
