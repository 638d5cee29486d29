/*
 * Tests the mass enrolment of users by calling its classes directly, with no HTTP in between.
 * Formulas are parsed against a list of permitted columns when they are built and evaluated
 * afterwards for one row. Runs 218 and 146 go through the fixture's aplica, which returns the log,
 * and the outcome is then read from the system database and from the company DEMO. The tests
 * change globals, employees and areas of DEMO before the run, because the result of a run depends
 * on them.
 */
#include "appserver/core/data_packet_writer.h"
#include "appserver/core/sql_exec.h"
#include "appserver/core/user_directory.h"
#include "appserver/sistema/enrolamiento_masivo.h"
#include "appserver/sistema/formula_enrolamiento.h"
#include "appserver/tests/appserver_module_support.h"
#include "foundation/error.h"
#include "foundation/vela_params.h"

#include <QJsonObject>

namespace cardo {

// The login formulas: what the evaluator gives for a row, and what it refuses when it reads them
// (never anything that would reach a statement).
TEST(FormulaEnrolamientoTest, evaluatesTextFormulasAndRefusesAnythingElse)
{
    // The only columns that a formula may name. US_PASSWRD is left out, and a formula that
    // mentions it is refused while it is being read, before there is any row.
    const QSet<QString> columnas = {QStringLiteral("CB_CODIGO"), QStringLiteral("CB_NOMBRES"),
                                    QStringLiteral("CB_APE_PAT")};
    const FormulaEnrolamiento::Fila fila = {{QStringLiteral("CB_CODIGO"), 42},
                                            {QStringLiteral("CB_NOMBRES"), QStringLiteral("Juana ")},
                                            {QStringLiteral("CB_APE_PAT"), QStringLiteral("Pérez")}};
    // Takes the place of the company's globals: 220 gives a text and any other number gives an
    // empty one.
    const auto global = [](int numero) { return numero == 220 ? QStringLiteral("empresa") : QString(); };
    const struct
    {
        const char *formula;
        const char *resultado; // nullptr: refused
        // A piece of the reason expected for a refused formula. The default lets the accepted
        // cases leave it out.
        const char *motivo = "";
    } casos[] = {
        {"LEFT(COLABORA.CB_NOMBRES,1) +'.'+ \nCOLABORA.CB_APE_PAT", "J.Pérez"},
        {"upper(cb_ape_pat) + str(COLABORA.CB_CODIGO)", "PÉREZ42"},
        {"'O''Brien' + TRIM('  x ') + RIGHT(CB_APE_PAT, 2)", "O'Brienxez"},
        {"SUBSTR(CB_NOMBRES, 2, 3) + COPY(CB_APE_PAT, 1, 1) + LOWER(SUBSTR(CB_APE_PAT, 4))", "uanPez"},
        {"LOWER(CB_NOMBRES) + '@' + GLOBAL(220) + '.mx'", "juana@empresa.mx"},
        {"", ""},
        {"CB_NOMBRES; DROP TABLE USUARIO", nullptr, "sobra"},
        {"CB_NOMBRES + US_PASSWRD", nullptr, "el campo US_PASSWRD no existe"},
        {"EXEC(CB_NOMBRES)", nullptr, "la función EXEC no existe"},
        {"'abierto", nullptr, "falta cerrar un texto"},
        {"LEFT(CB_NOMBRES)", nullptr, "LEFT no lleva 1 argumentos"},
        {"GLOBAL(CB_CODIGO)", nullptr, "GLOBAL lleva el número de un global"},
        {"CB_NOMBRES +", nullptr, "termina antes de tiempo"},
    };
    // Positions count from 1. In the fourth case SUBSTR of Juana from 2 for 3 letters gives uan,
    // COPY of Pérez gives P, and SUBSTR from 4 with no length runs to the end and gives ez, hence
    // uanPez. In the third, the doubled quote stands for one, TRIM leaves x and RIGHT gives ez.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.formula);
        if (c.resultado == nullptr) {
            try {
                // Nothing is evaluated here: the constructor itself must throw. If it returns,
                // ADD_FAILURE marks the case as wrongly accepted and the loop goes on to the next
                // one.
                FormulaEnrolamiento(QStringLiteral("Usuario"), QString::fromUtf8(c.formula), columnas,
                                    global);
                ADD_FAILURE() << "accepted";
            } catch (const Error &error) {
                EXPECT_TRUE(
                    error.message().startsWith(QString::fromUtf8("La fórmula de Usuario no es válida")));
                EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.motivo)))
                    << error.message().toStdString();
            }
            continue;
        }
        const FormulaEnrolamiento formula(QStringLiteral("Usuario"), QString::fromUtf8(c.formula), columnas,
                                          global);
        EXPECT_EQ(formula.evalua(fila), QString::fromUtf8(c.resultado));
    }
}

TEST(FormulaEnrolamientoTest, roleListsAreSplitIntoWholeTrimmedCodes)
{
    // Commas and semicolons both separate, blanks around a code are dropped and so are empty
    // pieces. The final rh repeats RH without regard to case, and the first spelling and its
    // position are the ones kept.
    EXPECT_EQ(EnrolamientoMasivo::codigosRoles(QStringLiteral("RH, DIR ,;H;;rh")),
              (QStringList{QStringLiteral("RH"), QStringLiteral("DIR"), QStringLiteral("H")}));
    EXPECT_TRUE(EnrolamientoMasivo::codigosRoles(QStringLiteral(" , ;")).isEmpty());
}

// What a run takes from the request is checked again on the stand-in: a supervisors' run without
// the desktop system ignores the group it brings, and the rows of a file run are parsed and
// checked again, whatever the client's check said of them.
class EnrolamientoMasivoServidorTest : public AppserverModuleTest
{
protected:
    // Builds the session and the call by hand. The session is of user 2 in the ordinary users'
    // group, so a run that tries to give out the administrators' group comes from somebody who
    // does not belong to it. The list is needed only by the run that reads a file.
    QStringList aplica(int proceso, const VelaParams &p, const OleVariant &lista = {})
    {
        const QJsonObject request;
        Session sesion;
        sesion.usuario = 2;
        sesion.grupo = DemoCompany::kGrupoUsuarios;
        sesion.empresa = QStringLiteral("DEMO");
        const OperationCall call{
            request, sesion, {}, QStringLiteral("sistema/prueba"), QStringLiteral("DEMO"), {}, false};
        return EnrolamientoMasivo::aplica(server->storage(), call, proceso, p.varValues(), lista);
    }
    // Gives group, US_A_CARDO and US_CAMBIA joined by bars, or nullopt when no user has that short
    // name. Keeping the two apart lets a test tell a user that was never written from one written
    // with empty columns.
    std::optional<QString> usuario(const char *corto)
    {
        QSqlQuery q =
            sqlExec(server->storage().sistema(),
                    QStringLiteral("SELECT GR_CODIGO, US_A_CARDO, US_CAMBIA FROM USUARIO WHERE US_CORTO = ?"),
                    {QString::fromLatin1(corto)});
        if (!q.next()) {
            return std::nullopt;
        }
        return q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
    }
};

TEST_F(EnrolamientoMasivoServidorTest, aForgedGroupOrRowChangesNothing)
{
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Global 222 is set to 2, inserted or overwritten depending on whether DEMO already has it.
    sqlExec(demo, QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (222, '2') ON CONFLICT "
                                 "(GL_CODIGO) DO UPDATE SET GL_FORMULA = excluded.GL_FORMULA"));
    const int empleado = sqlScalar(demo, QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO")).toInt();
    const int otro = sqlScalar(demo, QStringLiteral("SELECT MAX(CB_CODIGO) FROM EMPLEADO")).toInt();

    // 218 with "Usa Qtz" alone and the administrators' group forged in.
    VelaParams super;
    super.addString(QStringLiteral("RangoLista"),
                    QStringLiteral("(@TABLA.CB_CODIGO in ( %1 ))").arg(empleado));
    // These values are formulas, not plain texts, so a fixed login needs its own quotes inside the
    // string.
    super.addString(QStringLiteral("Usuario"), QStringLiteral("'SUPQTZ'"));
    super.addString(QStringLiteral("Clave"), QStringLiteral("'Segura2024'"));
    super.addString(QStringLiteral("CorreoEmpresarial"), QString());
    super.addInteger(QStringLiteral("GrupoUsuarios"), 1);
    super.addBoolean(QStringLiteral("UsaQtz"), true);
    super.addBoolean(QStringLiteral("AccesoCardo"), false);
    super.addString(QStringLiteral("FormulaAD"), QStringLiteral("'DOMINIO'"));
    aplica(218, super);
    // Group 2 although the request asked for 1, N because AccesoCardo was false, and S in
    // US_CAMBIA.
    EXPECT_EQ(usuario("SUPQTZ"), QStringLiteral("2|N|S"));
    // With the desktop system the forged group is refused before anything is written.
    super.addString(QStringLiteral("Usuario"), QStringLiteral("'SUPADMIN'"));
    // Only the login and the access change, and GrupoUsuarios is still 1. With the access granted
    // that group counts, and the run must throw instead of replacing it as before.
    super.addBoolean(QStringLiteral("AccesoCardo"), true);
    EXPECT_THROW(aplica(218, super), Error);
    EXPECT_FALSE(usuario("SUPADMIN").has_value());

    // 146: rows the client calls good, forged to the administrators' group and a short password.
    DataPacketWriter datos({{QStringLiteral("RENGLON"), FieldType::Integer},
                            {QStringLiteral("TEXTO"), FieldType::String, 4096}});
    // Each row has one fault only: the first carries a good password and group 1, the second
    // carries group 2 and a password of three letters. Either check can therefore fail on its own.
    datos.addRow({1, QStringLiteral("%1,FORJADO,Segura2024,,,0,1,").arg(otro)});
    datos.addRow({2, QStringLiteral("%1,CORTITA,abc,,,0,2,").arg(otro)});
    VelaParams archivo;
    archivo.addInteger(QStringLiteral("Formato"), 1);
    archivo.addInteger(QStringLiteral("Accion"), 1);
    // A refused row of the file does not throw as run 218 did above; it is left out and explained
    // in the log, with its line number and employee.
    const QStringList log = aplica(146, archivo, OleVariant::fromByteArray(datos.packet()));
    EXPECT_FALSE(usuario("FORJADO").has_value());
    EXPECT_FALSE(usuario("CORTITA").has_value());
    EXPECT_TRUE(log.join(u'\n').contains(
        QString::fromUtf8("Renglón 1 (empleado %1) no aplicado: Sólo un administrador").arg(otro)))
        << log.join(u'\n').toStdString();
    // The log names the rows, but the password that came in one of them must not appear in it.
    EXPECT_FALSE(log.join(u'\n').contains(QStringLiteral("abc")));
}

// A supervisors' run gives each supervisor it writes his employee's area of the supervisors'
// level: the area joins his areas, and its row names him unless another supervisor has it.
TEST_F(EnrolamientoMasivoServidorTest, eachSupervisorWrittenHasHisEmployeesAreaInCharge)
{
    // Sets up two employees with different areas: PROD has nobody in charge and VTAS already
    // belongs to user 3. One run over both shows the two outcomes.
    const QSqlDatabase demo = server->storage().empresa(QStringLiteral("DEMO"));
    // Removed first so that the plain INSERT cannot collide with rows that DEMO already has.
    // Global 120 is set to 1, and the areas used below are those of CB_NIVEL1 and the table
    // NIVEL1.
    sqlExec(demo, QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO IN (120, 222)"));
    sqlExec(demo,
            QStringLiteral("INSERT INTO GLOBALES (GL_CODIGO, GL_FORMULA) VALUES (120, '1'), (222, '2')"));
    const int uno = sqlScalar(demo, QStringLiteral("SELECT MIN(CB_CODIGO) FROM EMPLEADO")).toInt();
    const int dos = sqlScalar(demo, QStringLiteral("SELECT MAX(CB_CODIGO) FROM EMPLEADO")).toInt();
    sqlExec(demo, QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL1 = 'PROD' WHERE CB_CODIGO = ?"), {uno});
    sqlExec(demo, QStringLiteral("UPDATE EMPLEADO SET CB_NIVEL1 = 'VTAS' WHERE CB_CODIGO = ?"), {dos});
    sqlExec(demo, QStringLiteral("UPDATE NIVEL1 SET US_CODIGO = NULL WHERE TB_CODIGO = 'PROD'"));
    sqlExec(demo, QStringLiteral("UPDATE NIVEL1 SET US_CODIGO = 3 WHERE TB_CODIGO = 'VTAS'"));
    VelaParams super;
    super.addString(QStringLiteral("RangoLista"),
                    QStringLiteral("(@TABLA.CB_CODIGO in ( %1,%2 ))").arg(uno).arg(dos));
    // Evaluated for each employee, so one formula gives different logins: the employee with code 7
    // would get SUP7. The lookup below builds the same name.
    super.addString(QStringLiteral("Usuario"), QStringLiteral("'SUP' + str(COLABORA.CB_CODIGO)"));
    super.addString(QStringLiteral("Clave"), QStringLiteral("'Segura2024'"));
    super.addString(QStringLiteral("CorreoEmpresarial"), QString());
    super.addInteger(QStringLiteral("GrupoUsuarios"), 0);
    super.addBoolean(QStringLiteral("UsaQtz"), true);
    super.addBoolean(QStringLiteral("AccesoCardo"), false);
    super.addString(QStringLiteral("FormulaAD"), QString());
    const QStringList log = aplica(218, super);
    // The text of a missing user converts to 0, so the two assertions on values above 0 prove that
    // both users were written before their codes are used.
    const auto codigoDe = [this](int empleado) {
        return sqlScalar(server->storage().sistema(),
                         QStringLiteral("SELECT US_CODIGO FROM USUARIO WHERE US_CORTO = ?"),
                         {QStringLiteral("SUP%1").arg(empleado)})
            .toInt();
    };
    const int usuarioUno = codigoDe(uno);
    const int usuarioDos = codigoDe(dos);
    ASSERT_GT(usuarioUno, 0) << log.join(u'\n').toStdString();
    ASSERT_GT(usuarioDos, 0);
    // Collects the first column of every row. Comparing whole lists also catches an extra area,
    // which a search for the expected one would let through.
    const auto filas = [&demo](const QString &sql, const QVariantList &valores) {
        QStringList r;
        QSqlQuery q = sqlExec(demo, sql, valores);
        while (q.next()) {
            r << q.value(0).toString();
        }
        return r;
    };
    EXPECT_EQ(filas(QStringLiteral("SELECT CB_NIVEL FROM SUPER WHERE US_CODIGO = ?"), {usuarioUno}),
              QStringList{QStringLiteral("PROD")});
    EXPECT_EQ(filas(QStringLiteral("SELECT CB_NIVEL FROM SUPER WHERE US_CODIGO = ?"), {usuarioDos}),
              QStringList{QStringLiteral("VTAS")});
    // Sorted by code, so PROD comes first. Its free area now names the new supervisor, while VTAS
    // stays with user 3, even though the second supervisor did get VTAS among his own areas just
    // above.
    EXPECT_EQ(
        filas(QStringLiteral("SELECT US_CODIGO FROM NIVEL1 WHERE TB_CODIGO IN ('PROD', 'VTAS') ORDER BY "
                             "TB_CODIGO"),
              {}),
        (QStringList{QString::number(usuarioUno), QStringLiteral("3")}));
    // The log also reports the area given, with the employee's code and not the user's.
    EXPECT_TRUE(log.contains(QString::fromUtf8("Empleado %1: área a su cargo PROD").arg(uno)))
        << log.join(u'\n').toStdString();
}

} // namespace cardo
