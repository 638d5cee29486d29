/*
 * Runs the punch-time helpers against tables of cases, where each row holds an input and the
 * result expected for it. The schedule test first fills an in-memory catalogue, which
 * checadaPuntualHorario then searches. SCOPED_TRACE names the row in a failure, so one bad row
 * does not hide the others.
 */
#include "asistencia/tools_asistencia.h"
#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"

#include <gtest/gtest.h>

namespace cardo {

TEST(ToolsAsistencia, typedPunchTimesAreStoredOrRefusedWithTheirText)
{
    const struct
    {
        const char *tecleado;
        const char *guardado; // empty: refused
        const char *mensaje;
    } cases[] = {
        {"7", "0700", ""},
        {"930", "0930", ""},
        {"12", "1200", ""},
        {" 8 15 ", "0815", ""},
        {"", "0000", ""},
        {"4759", "4759", ""},
        {"2400", "2400", ""},
        {"4800", "", "Hora \"48:00\" Inválida"},
        {"2460", "", "Hora \"24:60\" Inválida"},
        {"12a5", "", "Hora \"12:a5\" Inválida"},
        {"12345", "", "Hora \"12:34\" Inválida"},
        {"-100", "", "Hora \"-1:00\" Inválida"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tecleado);
        const QString tecleado = QString::fromUtf8(c.tecleado);
        // An accepted row compares the stored form and goes on; its mensaje is not looked at.
        if (*c.guardado != '\0') {
            EXPECT_EQ(validaChecada(tecleado), QString::fromLatin1(c.guardado));
            continue;
        }
        try {
            validaChecada(tecleado);
            // ADD_FAILURE records the failure without throwing, so the handler below sees only
            // what validaChecada raised.
            ADD_FAILURE() << "accepted";
        } catch (const ValidationError &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensaje));
        }
    }
}

TEST(ToolsAsistencia, adjustedTimesShowWithinTheDay)
{
    const struct
    {
        const char *hora;
        const char *texto;
    } cases[] = {
        {"2530", "01:30"}, {"0815", "08:15"}, {"2400", "00:00"},
        {"----", "----"},  {"", ""},          {"4759", "23:59"},
    };
    // "4759" is the highest valid time: 4759 - 2400 = 2359, shown as 23:59. "2400" becomes 0 and
    // needs the padding to read 00:00.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.hora);
        EXPECT_EQ(textoHoraAjustada(QString::fromLatin1(c.hora)), QString::fromLatin1(c.texto));
    }
}

TEST(ToolsAsistencia, authorizationKindsAreFiveToTen)
{
    // The range runs past both ends, so 4 and 11 are checked as the nearest refused kinds.
    for (int tipo = 0; tipo <= 12; ++tipo) {
        SCOPED_TRACE(tipo);
        EXPECT_EQ(esTipoAutorizacion(tipo), tipo >= 5 && tipo <= 10);
    }
}

TEST(ToolsAsistencia, punctualPunchFollowsTheScheduleType)
{
    ClientDataSet horarios;
    horarios.addFieldDef({QStringLiteral("HO_CODIGO"), FieldType::String, 6});
    horarios.addFieldDef({QStringLiteral("HO_TIPO"), FieldType::Integer, 0});
    horarios.addFieldDef({QStringLiteral("HO_INTIME"), FieldType::String, 4});
    horarios.addFieldDef({QStringLiteral("HO_OUTTIME"), FieldType::String, 4});
    horarios.createDataSet();
    const struct
    {
        const char *codigo;
        int tipo;
        const char *entrada;
        const char *salida;
    } filas[] = {
        {"DIA", 1, "0800", "1700"},
        {"NOCHE", 1, "2200", "0600"},
        {"MEDIA", 4, "2200", "0600"},
        {"MADR", 2, "0100", "0900"},
    };
    // Rows are posted one by one because checadaPuntualHorario later finds them by HO_CODIGO.
    for (const auto &f : filas) {
        horarios.append();
        horarios.field(QStringLiteral("HO_CODIGO")).setAsString(QString::fromLatin1(f.codigo));
        horarios.field(QStringLiteral("HO_TIPO")).setAsInteger(f.tipo);
        horarios.field(QStringLiteral("HO_INTIME")).setAsString(QString::fromLatin1(f.entrada));
        horarios.field(QStringLiteral("HO_OUTTIME")).setAsString(QString::fromLatin1(f.salida));
        horarios.post();
    }
    // checada is the time when ok is true and the message when it is false. NOCHE leaves at 0600,
    // below its 2200 entry, so the exit is 0600 + 2400 = 3000. MEDIA, of type 4, moves its entry
    // as well: 2200 + 2400 = 4600.
    const struct
    {
        const char *horario;
        int tipoChecada;
        bool ok;
        const char *checada;
    } cases[] = {
        {"DIA", 0, true, "0800"},
        {"DIA", 1, true, "1700"},
        {"NOCHE", 0, true, "2200"},
        {"NOCHE", 1, true, "3000"},
        {"MEDIA", 0, true, "4600"},
        {"MEDIA", 1, true, "3000"},
        {"MADR", 1, true, "0900"},
        {"", 0, false, "Debe seleccionar horario para capturar entrada puntual."},
        {"  ", 1, false, "Debe seleccionar horario para capturar salida puntual."},
        {"XYZ", 0, false, "No existe el horario seleccionado"},
        {"DIA", 2, false, "Tipo de checada inválido"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1/%2").arg(QString::fromLatin1(c.horario)).arg(c.tipoChecada).toStdString());
        // Declared inside the loop, so a text left by the previous row cannot pass for this row's
        // result.
        QString checada;
        EXPECT_EQ(checadaPuntualHorario(horarios, QString::fromLatin1(c.horario), c.tipoChecada, checada),
                  c.ok);
        EXPECT_EQ(checada, QString::fromUtf8(c.checada));
    }
}

} // namespace cardo
