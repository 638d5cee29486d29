#include "appserver/core/sql_exec.h"
#include "foundation/cifrado.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/dm_recursos.h"
#include "recursos/formas_recursos.h"
#include "recursos/consultas_empleado.h"
#include "recursos/empleado_graba.h"
#include "recursos/kardex.h"
#include "recursos/tests/sesion_demo_support.h"
#include "recursos/usuarios_empleado.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "session/dm_cliente.h"
#include "session/tipo_conexion.h"
#include "session/vela_client_registry.h"
#include "shell/cardo_shell.h"
#include "settings/dm_global.h"
#include "shell/data_modules.h"

#include <QDate>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <vector>

namespace cardo {

// One employee's working life through the employee records module, as a user lives it: the data
// modules and the main window over the stand-in server with the demo company open as the
// administrator (the module wired as the shell wires it), its dialogs scripted through the module's dialog
// hook (each script does what the user would in that dialog and presses OK), the message boxes through the
// dialog seam, and the entities that the module tells the shell recorded on their way to the shell.
class RecursosE2eTest : public EndToEndTest
{
protected:
    // The session's today: every movement of the scenario lies before it, in the demo's year.
    static QDate hoy() { return QDate(2023, 11, 14); }
    static DateTime fecha(int mes, int dia) { return DateTime::encodeDate(2023, mes, dia); }

    void SetUp() override
    {
        EndToEndTest::SetUp();
        // The supervisors of positions and the users of new employees stay out of this scenario.
        for (const int global : {120, 215, 288, 331}) {
            sqlExec(demo(), QStringLiteral("DELETE FROM GLOBALES WHERE GL_CODIGO = ?"), {global});
        }
        abreSesionDemo(baseUrl, dir.path() + QStringLiteral("/cliente.ini"), hoy(), dm, shell);
        ASSERT_NE(shell, nullptr);
        ASSERT_FALSE(HasFatalFailure());

        DmRecursos &recursos = dm->recursos();
        // The joins that the data modules' owner makes beside the context (the context's own
        // members have the shell's test).
        const std::pair<const char *, bool> miembros[] = {
            {"sistema", recursos.sistema() != nullptr},
            {"nomina", recursos.nomina() != nullptr},
            {"grabaEmpleado.dialogos", recursos.grabaEmpleado().dialogos != nullptr},
            {"usuariosEmpleado.dialogos", recursos.usuariosEmpleado().dialogos != nullptr},
        };
        for (const auto &[nombre, puesto] : miembros) {
            if (!puesto) {
                sinLlenar.append(QString::fromLatin1(nombre));
            }
        }
        // What the module tells the shell is recorded, then reaches the shell as before.
        recursos.avisaCambio = [this, alShell = recursos.avisaCambio](const std::vector<int> &entidades) {
            avisos.insert(avisos.end(), entidades.begin(), entidades.end());
            if (alShell) {
                alShell(entidades);
            }
        };
        recursos.contexto().abreForma = [this](const QString &forma) {
            abiertas.append(forma);
            const auto it = guiones.find(forma);
            if (it == guiones.end()) {
                ADD_FAILURE() << "unscripted dialog " << forma.toStdString();
                return false;
            }
            return it->second();
        };
    }

    void TearDown() override
    {
        shell.reset();
        dm.reset();
        EndToEndTest::TearDown();
    }

    DmRecursos &recursos() { return dm->recursos(); }
    VelaClientDataSet &registro() { return dm->cliente().cdsEmpleado(); }
    VelaClientDataSet &kardex() { return recursos().cdsHisKardex(); }
    VelaClientDataSet &edicion() { return recursos().cdsEditHisKardex(); }

    // The entities told to the shell since the last call, each once, in order of number.
    std::vector<int> entidades()
    {
        std::set<int> unicas(avisos.begin(), avisos.end());
        avisos.clear();
        return {unicas.begin(), unicas.end()};
    }

    // A kardex dialog as the user works it: the movement's date and values typed into the edited
    // row, then OK, which sends the row; the dialog closes only when the send left nothing pending.
    void guionKardex(const char *forma, DateTime fechaMovimiento,
                     std::function<void(VelaClientDataSet &)> captura)
    {
        guiones[QString::fromLatin1(forma)] = [this, fechaMovimiento, captura] {
            VelaClientDataSet &ds = edicion();
            if (ds.state() == DataSetState::Browse) {
                ds.edit();
            }
            if (fechaMovimiento != DateTime()) {
                ds.field(QStringLiteral("CB_FECHA")).setAsDateTime(fechaMovimiento);
            }
            if (captura) {
                captura(ds);
            }
            ds.enviar();
            return ds.changeCount() == 0 && ds.state() == DataSetState::Browse;
        };
    }

    // The employee's kardex as the kardex page lists it: date, type and the values each movement
    // carries.
    QStringList listaKardex()
    {
        QStringList filas;
        VelaClientDataSet &ds = kardex();
        const auto marca = ds.recNo();
        ds.first();
        while (!ds.eof()) {
            filas.append(filaKardex(ds));
            ds.next();
        }
        ds.setRecNo(marca);
        return filas;
    }
    static QString filaKardex(ClientDataSet &ds)
    {
        QStringList valores;
        valores.append(ds.field(QStringLiteral("CB_FECHA")).asDateTime().toQDate().toString(Qt::ISODate));
        for (const char *campo :
             {"CB_TIPO", "CB_REINGRE", "CB_PUESTO", "CB_TURNO", "CB_CLASIFI", "CB_NIVEL1"}) {
            valores.append(ds.field(QString::fromLatin1(campo)).asString());
        }
        valores.append(QString::number(ds.field(QStringLiteral("CB_SALARIO")).asFloat(), 'f', 2));
        return valores.join(u'|');
    }
    // The same rows as the server keeps them.
    QStringList kardexServidor(int empleado)
    {
        QStringList filas;
        QSqlQuery q(demo());
        q.prepare(QStringLiteral("SELECT CB_FECHA, CB_TIPO, CB_REINGRE, CB_PUESTO, CB_TURNO, CB_CLASIFI, "
                                 "CB_NIVEL1, CB_SALARIO FROM KARDEX WHERE CB_CODIGO = ? "
                                 "ORDER BY CB_FECHA, CB_NIVEL"));
        q.addBindValue(empleado);
        EXPECT_TRUE(q.exec());
        while (q.next()) {
            QStringList valores;
            valores.append(q.value(0).toString().left(10));
            for (int c = 1; c < 7; ++c) {
                valores.append(q.value(c).toString());
            }
            valores.append(QString::number(q.value(7).toDouble(), 'f', 2));
            filas.append(valores.join(u'|'));
        }
        return filas;
    }

    // The hire form: a new record in the session, typed as the user types it, saved, and the
    // new employee made the active one.
    void contrata(int numero)
    {
        recursos().estadoModulo().esAlta = true;
        VelaClientDataSet &r = registro();
        r.append();
        const auto texto = [&r](const char *nombre, const char *valor) {
            r.field(QString::fromLatin1(nombre)).setAsString(QString::fromUtf8(valor));
        };
        r.field(QStringLiteral("CB_CODIGO")).setAsInteger(numero);
        texto("CB_APE_PAT", "Hernández");
        texto("CB_APE_MAT", "Ávila");
        texto("CB_NOMBRES", "José Luis");
        texto("CB_SEXO", "M");
        // The stand-in requires the rehireable flag, which no default of a new record gives.
        texto("CB_RECONTR", "S");
        r.field(QStringLiteral("CB_FEC_NAC")).setAsDateTime(DateTime::encodeDate(1990, 5, 12));
        r.field(QStringLiteral("CB_FEC_ING")).setAsDateTime(fecha(3, 1));
        texto("CB_PUESTO", "OPE");
        texto("CB_TURNO", "MAT");
        texto("CB_CLASIFI", "C");
        texto("CB_CONTRAT", "I");
        texto("CB_PATRON", "1");
        texto("CB_TABLASS", "1");
        texto("CB_ZONA_GE", "A");
        texto("CB_NIVEL1", "PROD");
        r.field(QStringLiteral("CB_NOMINA")).setAsInteger(1);
        r.field(QStringLiteral("CB_SALARIO")).setAsFloat(480.0);
        r.post();
        r.enviar();
        recursos().estadoModulo().esAlta = false;
        ASSERT_EQ(r.changeCount(), 0);
        ASSERT_TRUE(dm->cliente().setEmpleadoNumero(numero));
    }

    // A movement added from the kardex page, its dialog scripted.
    void mueve(const char *tipo, const char *forma, DateTime fechaMovimiento,
               std::function<void(VelaClientDataSet &)> captura)
    {
        guionKardex(forma, fechaMovimiento, std::move(captura));
        abiertas.clear();
        recursos().kardex().agregaKardex(QString::fromLatin1(tipo));
        EXPECT_EQ(abiertas, QStringList{QString::fromLatin1(forma)});
    }

    // What every step leaves: the session's record as the server keeps it now, the kardex page's
    // list equal to the server's rows and positioned on the movement just written.
    void revisaKardex(int empleado, const QString &ultimoTipo, DateTime ultimaFecha)
    {
        EXPECT_EQ(registro().field(QStringLiteral("CB_CODIGO")).asInteger(), empleado);
        EXPECT_EQ(listaKardex(), kardexServidor(empleado));
        EXPECT_EQ(kardex().field(QStringLiteral("CB_TIPO")).asString(), ultimoTipo);
        EXPECT_EQ(kardex().field(QStringLiteral("CB_FECHA")).asDateTime(), ultimaFecha);
    }
    // Fields of the record, as "FIELD=value" texts, equal on the client and on the server (amounts
    // with two decimals, dates as yyyy-MM-dd).
    void revisaRegistro(int empleado, const QStringList &esperados)
    {
        for (const QString &esperado : esperados) {
            const QString nombre = esperado.section(u'=', 0, 0);
            SCOPED_TRACE(nombre.toStdString());
            EXPECT_EQ(nombre + u'=' + valorCliente(nombre), esperado);
            EXPECT_EQ(nombre + u'=' + valorServidor(empleado, nombre), esperado);
        }
    }
    QString valorCliente(const QString &nombre)
    {
        const Field &f = registro().field(nombre);
        switch (f.dataType()) {
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            return QString::number(f.asFloat(), 'f', 2);
        case FieldType::Date:
        case FieldType::DateTime:
            return f.isNull() || f.asDateTime() == DateTime()
                       ? QString()
                       : f.asDateTime().toQDate().toString(Qt::ISODate);
        default:
            return f.asString();
        }
    }
    QString valorServidor(int empleado, const QString &nombre)
    {
        const QVariant v = sqlScalar(
            demo(), QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = ?").arg(nombre), {empleado});
        const Field &f = registro().field(nombre);
        switch (f.dataType()) {
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            return QString::number(v.toDouble(), 'f', 2);
        case FieldType::Date:
        case FieldType::DateTime:
            return v.toString().left(10);
        default:
            return v.toString();
        }
    }

    // The rehire as the employee pages start it: the rehire dialog takes the date and applies it;
    // the hire dialog that follows is accepted as filled.
    void reingresa(DateTime fechaReingreso)
    {
        guiones[QString::fromLatin1(FormaRecursos::kKardexReingreso)] = [this, fechaReingreso] {
            recursos().kardex().aplicaKardexReingreso(fechaReingreso);
            return true;
        };
        guionKardex(FormaRecursos::kKardexAlta, DateTime(), {});
        abiertas.clear();
        recursos().kardex().procesaReingreso();
    }

    // The demo's limited user becomes the employee's user in this company.
    void ligaUsuario(int empleado)
    {
        sqlExec(sistema(),
                QStringLiteral("UPDATE USUARIO SET CB_CODIGO = ?, CM_CODIGO = 'DEMO' WHERE US_CODIGO = 2"),
                {empleado});
    }
    QString usuarioActivo()
    {
        return sqlScalar(sistema(), QStringLiteral("SELECT US_ACTIVO FROM USUARIO WHERE US_CODIGO = 2"))
            .toString();
    }
    // The settlement payroll of a termination as "year|type|number".
    QString liquidacion(int empleado, DateTime baja)
    {
        QSqlQuery q = sqlExec(demo(),
                              QStringLiteral("SELECT CB_NOMYEAR, CB_NOMTIPO, CB_NOMNUME FROM KARDEX "
                                             "WHERE CB_CODIGO = ? AND CB_TIPO = 'BAJA' AND CB_FECHA = ?"),
                              {empleado, baja.toQDate().toString(Qt::ISODate)});
        if (!q.next()) {
            return {};
        }
        return QStringLiteral("%1|%2|%3")
            .arg(q.value(0).toInt())
            .arg(q.value(1).toInt())
            .arg(q.value(2).toInt());
    }

    // The joins of the module that the data modules' owner left unmade.
    QStringList sinLlenar;
    std::map<QString, std::function<bool()>> guiones;
    QStringList abiertas;
    std::vector<int> avisos;
    std::unique_ptr<DataModules> dm;
    std::unique_ptr<CardoShell> shell;
};

// The module is joined to the session, the system and the payroll modules where the data modules
// are made: without the joins a hire would never be saved and no question would reach the user.
TEST_F(RecursosE2eTest, theDataModulesJoinTheModuleToTheSessionAndItsNeighbours)
{
    EXPECT_EQ(sinLlenar, QStringList());
    // The session's record and the active employee are the ones the module reads.
    EXPECT_EQ(recursos().cdsDatosEmpleado(), &registro());
    EXPECT_EQ(recursos().empleado(), dm->cliente().empleado());
    EXPECT_GT(recursos().empleado(), 0);
}

TEST_F(RecursosE2eTest, anEmployeeIsHiredMovedTerminatedAndRehiredAndEachStepShowsInRecordKardexAndShell)
{
    DialogScript cajas;

    // Hire: the record through the session's save; the server writes the hire movement.
    const int numero = recursos().consultas().proximoEmpleado();
    ASSERT_GT(numero, 1);
    contrata(numero);
    ligaUsuario(numero);
    EXPECT_EQ(entidades(), (std::vector<int>{85, 271}));
    revisaRegistro(numero, {"CB_ACTIVO=S", "CB_FEC_ING=2023-03-01", "CB_FEC_ANT=2023-03-01", "CB_PUESTO=OPE",
                            "CB_TURNO=MAT", "CB_CLASIFI=C", "CB_NIVEL1=PROD", "CB_SALARIO=480.00"});
    kardex().conectar();
    EXPECT_EQ(listaKardex(), QStringList{"2023-03-01|ALTA|N|OPE|MAT|C|PROD|480.00"});
    EXPECT_EQ(listaKardex(), kardexServidor(numero));

    // Salary change.
    mueve("CAMBIO", FormaRecursos::kKardexCambio, fecha(4, 1), [](VelaClientDataSet &ds) {
        ds.field(QStringLiteral("CB_SALARIO")).setAsFloat(520.0);
        ds.field(QStringLiteral("CB_PER_VAR")).setAsFloat(45.5);
    });
    EXPECT_EQ(entidades(), (std::vector<int>{29, 271}));
    revisaKardex(numero, QStringLiteral("CAMBIO"), fecha(4, 1));
    revisaRegistro(numero,
                   {"CB_SALARIO=520.00", "CB_PER_VAR=45.50", "CB_FEC_SAL=2023-04-01", "CB_PUESTO=OPE"});

    // Position.
    mueve("PUESTO", FormaRecursos::kKardexPuesto, fecha(5, 1), [](VelaClientDataSet &ds) {
        ds.field(QStringLiteral("CB_PUESTO")).setAsString(QStringLiteral("SUP"));
        ds.field(QStringLiteral("CB_CLASIFI")).setAsString(QStringLiteral("B"));
    });
    EXPECT_EQ(entidades(), (std::vector<int>{29, 271}));
    revisaKardex(numero, QStringLiteral("PUESTO"), fecha(5, 1));
    revisaRegistro(numero, {"CB_PUESTO=SUP", "CB_CLASIFI=B", "CB_SALARIO=520.00", "CB_TURNO=MAT"});

    // Shift.
    mueve("TURNO", FormaRecursos::kKardexTurno, fecha(6, 1), [](VelaClientDataSet &ds) {
        ds.field(QStringLiteral("CB_TURNO")).setAsString(QStringLiteral("VES"));
    });
    EXPECT_EQ(entidades(), (std::vector<int>{29, 271}));
    revisaKardex(numero, QStringLiteral("TURNO"), fecha(6, 1));
    revisaRegistro(numero, {"CB_TURNO=VES", "CB_PUESTO=SUP", "CB_NIVEL1=PROD"});

    // Area.
    mueve("AREA", FormaRecursos::kKardexArea, fecha(7, 1), [](VelaClientDataSet &ds) {
        ds.field(QStringLiteral("CB_NIVEL1")).setAsString(QStringLiteral("ADM"));
    });
    EXPECT_EQ(entidades(), (std::vector<int>{29, 271}));
    revisaKardex(numero, QStringLiteral("AREA"), fecha(7, 1));
    revisaRegistro(numero, {"CB_NIVEL1=ADM", "CB_TURNO=VES", "CB_SALARIO=520.00"});

    // Termination, with the settlement payroll proposed; the employee's user is deactivated when
    // the user does not keep it.
    cajas.answer(mrNo);
    mueve("BAJA", FormaRecursos::kKardexBaja, fecha(8, 15), [](VelaClientDataSet &ds) {
        ds.field(QStringLiteral("CB_MOT_BAJ")).setAsString(QStringLiteral("REN"));
    });
    EXPECT_EQ(entidades(), (std::vector<int>{29, 271}));
    revisaKardex(numero, QStringLiteral("BAJA"), fecha(8, 15));
    revisaRegistro(numero, {"CB_ACTIVO=N", "CB_FEC_BAJ=2023-08-15", "CB_MOT_BAJ=REN", "CB_RECONTR=S",
                            "CB_PUESTO=SUP", "CB_SALARIO=520.00"});
    EXPECT_EQ(liquidacion(numero, fecha(8, 15)),
              QStringLiteral("%1|1|%2")
                  .arg(dm->cliente().yearDefault())
                  .arg(dm->cliente().getPeriodoInicialTipoNomina(1, false)));
    EXPECT_FALSE(dm->cliente().getDatosEmpleadoActivo().activo);
    EXPECT_EQ(usuarioActivo(), QStringLiteral("N"));
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Usuario"));

    // Rehire within the termination's two months: the hire movement takes the last conditions and
    // the variable part of the salary; the employee's user is kept when the user says so.
    cajas.answer(mrYes);
    reingresa(fecha(8, 28));
    EXPECT_EQ(abiertas, (QStringList{QString::fromLatin1(FormaRecursos::kKardexReingreso),
                                     QString::fromLatin1(FormaRecursos::kKardexAlta)}));
    EXPECT_EQ(entidades(), (std::vector<int>{29, 271}));
    revisaKardex(numero, QStringLiteral("ALTA"), fecha(8, 28));
    EXPECT_EQ(kardex().field(QStringLiteral("CB_REINGRE")).asString(), QStringLiteral("S"));
    EXPECT_EQ(kardex().field(QStringLiteral("CB_PER_VAR")).asFloat(), 45.5);
    revisaRegistro(numero, {"CB_ACTIVO=S", "CB_FEC_ING=2023-08-28", "CB_FEC_ANT=2023-08-28", "CB_PUESTO=SUP",
                            "CB_TURNO=VES", "CB_CLASIFI=B", "CB_NIVEL1=ADM", "CB_SALARIO=520.00",
                            "CB_PER_VAR=45.50"});
    EXPECT_TRUE(dm->cliente().getDatosEmpleadoActivo().activo);
    ASSERT_EQ(cajas.shown().size(), 2u);
    EXPECT_EQ(cajas.shown()[1].titulo, QStringLiteral("Usuario"));
    EXPECT_EQ(cajas.shown()[1].mensaje,
              QString::fromUtf8("Empleado tiene un Usuario/Supervisor relacionado, \r\n ¿Desea mantenerlo?"));
    EXPECT_EQ(usuarioActivo(), QStringLiteral("S"));
    // Each movement carries the fields of its kind; the hires carry all of them.
    EXPECT_EQ(listaKardex(),
              (QStringList{"2023-03-01|ALTA|N|OPE|MAT|C|PROD|480.00", "2023-04-01|CAMBIO|N|||C||520.00",
                           "2023-05-01|PUESTO|N|SUP||B||0.00", "2023-06-01|TURNO|N||VES|||0.00",
                           "2023-07-01|AREA|N||||ADM|0.00", "2023-08-15|BAJA|N|||||0.00",
                           "2023-08-28|ALTA|S|SUP|VES|B|ADM|520.00"}));
}

TEST_F(RecursosE2eTest, aRehireAfterTheTerminationsTwoMonthsStartsTheVariablePartAtZero)
{
    DialogScript cajas;
    const int numero = recursos().consultas().proximoEmpleado();
    contrata(numero);
    kardex().conectar();
    mueve("CAMBIO", FormaRecursos::kKardexCambio, fecha(4, 1),
          [](VelaClientDataSet &ds) { ds.field(QStringLiteral("CB_PER_VAR")).setAsFloat(45.5); });
    mueve("BAJA", FormaRecursos::kKardexBaja, fecha(8, 15), [](VelaClientDataSet &ds) {
        ds.field(QStringLiteral("CB_MOT_BAJ")).setAsString(QStringLiteral("TCO"));
    });
    entidades();

    // No user of the employee and no user for rehired employees: nothing is asked.
    reingresa(fecha(9, 4));
    EXPECT_TRUE(cajas.shown().empty());
    EXPECT_EQ(entidades(), (std::vector<int>{29, 271}));
    revisaKardex(numero, QStringLiteral("ALTA"), fecha(9, 4));
    EXPECT_EQ(kardex().field(QStringLiteral("CB_PER_VAR")).asFloat(), 0.0);
    revisaRegistro(numero, {"CB_ACTIVO=S", "CB_FEC_ING=2023-09-04", "CB_PER_VAR=0.00", "CB_SALARIO=480.00",
                            "CB_MOT_BAJ=TCO"});
}

} // namespace cardo
