#include "appserver/core/sql_exec.h"
#include "asistencia/dm_asistencia.h"
#include "foundation/client_data_set.h"
#include "foundation/date_time.h"
#include "foundation/field.h"
#include "foundation/tests/vcds_test_dialogs.h"
#include "foundation/widgets/dialog_script.h"
#include "session/dm_cliente.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "shell/forma_consulta.h"
#include "shell/tests/shell_servidor_prueba.h"
#include "ui/core/modal_script.h"
#include "ui/data/data_source.h"
#include "ui/forms/base_consulta.h"
#include "ui/forms/base_edicion.h"
#include "ui/forms/base_grid_edicion.h"
#include "ui/forms/tab_form.h"

#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>

namespace cardo {

namespace {

// One edit dialog or editable grid of a registered screen, on one record, and the two fields that
// its two saves change.
struct GrabacionPantalla
{
    const char *clase;
    int empleado;
    // The server table of the record and the rows of the employee in it (the employee's number is
    // bound to the ?).
    const char *tabla;
    const char *donde = "CB_CODIGO = ?";
    // The record: the screen's row with that value (empty: its current row).
    const char *campoLlave = "";
    const char *valorLlave = "";
    const char *campo1 = "";
    const char *valor1 = "";
    const char *campo2 = "";
    const char *valor2 = "";
    // A column that no edit touches, made null in the employee's rows before the screen reads them.
    const char *nulo = "";
    // The columns that the server sets on each save (its user's moment of change), by commas.
    const char *sellados = "";
    // The columns that find the record again when the server writes it anew (a new row id), by
    // commas; empty: the row id.
    const char *claves = "";
    // The active attendance date is the first day (AU_FECHA) of the case's rows, not the session's.
    bool enSuFecha = false;
    // The screen first asks what the edit is for (a correction of the latest kardex movement or a
    // new one): OK takes the choice it offers.
    bool eleccion = false;
    // The data set of a dialog that does not give its own.
    ClientDataSet *(*dataSetDialogo)(DataModules &) = nullptr;
};

const GrabacionPantalla kGrabacionesPantallas[] = {
    // The employee's file.
    {.clase = "EmpIdentifica",
     .empleado = 1,
     .tabla = "EMPLEADO",
     .campo1 = "CB_APE_MAT",
     .valor1 = "Quintana",
     .campo2 = "CB_NOMBRES",
     .valor2 = "Juan Uno",
     .nulo = "CB_ALERGIA"},
    {.clase = "EmpContratacion",
     .empleado = 1,
     .tabla = "KARDEX",
     .campo1 = "CB_COMENTA",
     .valor1 = "Contrato uno",
     .campo2 = "CB_NOTA",
     .valor2 = "Contrato dos",
     .eleccion = true},
    {.clase = "EmpArea",
     .empleado = 1,
     .tabla = "KARDEX",
     .campo1 = "CB_COMENTA",
     .valor1 = "Area uno",
     .campo2 = "CB_NOTA",
     .valor2 = "Area dos",
     .eleccion = true},
    {.clase = "EmpPercepcion",
     .empleado = 1,
     .tabla = "KARDEX",
     .campo1 = "CB_COMENTA",
     .valor1 = "Salario uno",
     .campo2 = "CB_NOTA",
     .valor2 = "Salario dos",
     .eleccion = true},
    {.clase = "EmpOtros",
     .empleado = 1,
     .tabla = "EMPLEADO",
     .campo1 = "CB_TSANGRE",
     .valor1 = "AB+",
     .campo2 = "CB_EVALUA",
     .valor2 = "87.5",
     .nulo = "CB_CREDENC"},
    {.clase = "EmpAdicionales",
     .empleado = 1,
     .tabla = "EMPLEADO",
     .campo1 = "CB_G_TEX_1",
     .valor1 = "Extra1",
     .campo2 = "CB_G_NUM_1",
     .valor2 = "12.5",
     .nulo = "CB_G_TEX_2"},
    {.clase = "EmpPersonal",
     .empleado = 1,
     .tabla = "EMPLEADO",
     .campo1 = "CB_TEL",
     .valor1 = "8112340001",
     .campo2 = "CB_CALLE",
     .valor2 = "Roble",
     .nulo = "CB_NUM_INT"},
    {.clase = "EmpExperiencia",
     .empleado = 1,
     .tabla = "EMPLEADO",
     .campo1 = "CB_ESCUELA",
     .valor1 = "UANL",
     .campo2 = "CB_CARRERA",
     .valor2 = "Derecho",
     .nulo = "CB_IDIOMA"},
    {.clase = "EmpDocumento",
     .empleado = 1,
     .tabla = "DOCUMENTO",
     .campo1 = "DO_OBSERVA",
     .valor1 = "Copia",
     .campo2 = "DO_EXT",
     .valor2 = "PDF"},
    {.clase = "EmpParientes",
     .empleado = 1,
     .tabla = "PARIENTE",
     .campo1 = "PA_NOMBRES",
     .valor1 = "Ana",
     .campo2 = "PA_APE_MAT",
     .valor2 = "Luna",
     .nulo = "PA_TEXTO"},
    {.clase = "EmpAntesCur",
     .empleado = 1,
     .tabla = "ANTESCUR",
     .campo1 = "AR_CURSO",
     .valor1 = "Excel",
     .campo2 = "AR_LUGAR",
     .valor2 = "Monterrey"},
    {.clase = "EmpAntesPto",
     .empleado = 1,
     .tabla = "ANTESPTO",
     .campo1 = "AP_EMPRESA",
     .valor1 = "Acme",
     .campo2 = "AP_PUESTO",
     .valor2 = "Gerente"},
    // The kardex and the histories.
    {.clase = "HisKardex",
     .empleado = 1,
     .tabla = "KARDEX",
     .campoLlave = "CB_TIPO",
     .valorLlave = "ALTA",
     .campo1 = "CB_COMENTA",
     .valor1 = "Alta uno",
     .campo2 = "CB_MONTO",
     .valor2 = "12",
     .nulo = "CB_LOT_IDS"},
    {.clase = "HisVacacion",
     .empleado = 1,
     .tabla = "VACACION",
     .campo1 = "VA_COMENTA",
     .valor1 = "Cierre uno",
     .campo2 = "VA_D_PRIMA",
     .valor2 = "2",
     .nulo = "VA_PERIODO"},
    {.clase = "HisIncapaci",
     .empleado = 1,
     .tabla = "INCAPACI",
     .campo1 = "IN_COMENTA",
     .valor1 = "Reposo",
     .campo2 = "IN_NUMERO",
     .valor2 = "AB124"},
    {.clase = "HisPermisos",
     .empleado = 1,
     .tabla = "PERMISO",
     .campo1 = "PM_COMENTA",
     .valor1 = "Tramite",
     .campo2 = "PM_NUMERO",
     .valor2 = "P-77"},
    {.clase = "HisAhorros",
     .empleado = 1,
     .tabla = "AHORRO",
     .campo1 = "AH_SUB_CTA",
     .valor1 = "S1",
     .campo2 = "AH_SALDO_I",
     .valor2 = "10",
     .nulo = "AH_FORMULA"},
    {.clase = "HisPrestamos",
     .empleado = 1,
     .tabla = "PRESTAMO",
     .campo1 = "PR_OBSERVA",
     .valor1 = "Uno",
     .campo2 = "PR_SUB_CTA",
     .valor2 = "S2"},
    {.clase = "HisAcumulados",
     .empleado = 1,
     .tabla = "ACUMULA",
     .campo1 = "AC_MES_01",
     .valor1 = "101.5",
     .campo2 = "AC_MES_02",
     .valor2 = "202.25"},
    {.clase = "HisNominas",
     .empleado = 1,
     .tabla = "NOMINA",
     .campo1 = "NO_USR_PAG",
     .valor1 = "1",
     .campo2 = "NO_USR_PAG",
     .valor2 = "2",
     .nulo = "NO_FACUUID"},
    {.clase = "HisTools",
     .empleado = 1,
     .tabla = "KAR_TOOL",
     .campo1 = "KT_COMENTA",
     .valor1 = "Usado",
     .campo2 = "KT_TALLA",
     .valor2 = "M",
     .nulo = "KT_MOT_FIN"},
    {.clase = "PlanVacacion",
     .empleado = 1,
     .tabla = "VACAPLAN",
     .donde = "1 = 1",
     .campo1 = "VP_SOL_COM",
     .valor1 = "Viaje",
     .campo2 = "VP_DIAS",
     .valor2 = "5",
     .nulo = "VP_AUT_COM"},
    {.clase = "HisPensionesAlimenticias",
     .empleado = 3,
     .tabla = "PEN_ALIM",
     .campo1 = "PS_OBSERVA",
     .valor1 = "Juzgado",
     .campo2 = "PS_EXPEDIE",
     .valor2 = "E-15"},
    {.clase = "HisSegurosGastosMedicos",
     .empleado = 1,
     .tabla = "EMP_POLIZA",
     .campo1 = "EP_CERTIFI",
     .valor1 = "C-1",
     .campo2 = "EP_OBSERVA",
     .valor2 = "Cobertura",
     .nulo = "EP_CAN_MOT"},
    {.clase = "HisEvaluaCompeten",
     .empleado = 1,
     .tabla = "EMP_EVALUA",
     .campo1 = "EC_COMENT",
     .valor1 = "Bien",
     .campo2 = "NC_NIVEL",
     .valor2 = "2"},
    // Training: a course taken and a certification.
    {.clase = "HisCursos",
     .empleado = 107,
     .tabla = "KARCURSO",
     .campo1 = "KC_REVISIO",
     .valor1 = "R2",
     .campo2 = "KC_HORAS",
     .valor2 = "14",
     .nulo = "CB_NIVEL1"},
    {.clase = "KardexCertificaciones",
     .empleado = 107,
     .tabla = "KAR_CERT",
     .campo1 = "KI_OBSERVA",
     .valor1 = "Renovada",
     .campo2 = "KI_RENOVAR",
     .valor2 = "180"},
    // Payroll capture of the active period.
    {.clase = "NomDiasHoras",
     .empleado = 1,
     .tabla = "FALTAS",
     .campoLlave = "FA_DIA_HOR",
     .valorLlave = "H",
     .campo1 = "FA_HORAS",
     .valor1 = "2.5",
     .campo2 = "FA_HORAS",
     .valor2 = "3.5"},
    {.clase = "NomMontos",
     .empleado = 1,
     .tabla = "MOVIMIEN",
     .campo1 = "MO_PERCEPC",
     .valor1 = "321",
     .campo2 = "MO_X_ISPT",
     .valor2 = "10",
     .claves = "PE_YEAR,PE_TIPO,PE_NUMERO,CB_CODIGO,CO_NUMERO,MO_REFEREN"},
    {.clase = "NomDatosClasifi",
     .empleado = 1,
     .tabla = "NOMINA",
     .campo1 = "NO_OBSERVA",
     .valor1 = "Revisada",
     .campo2 = "NO_JORNADA",
     .valor2 = "7.5",
     .nulo = "CB_NIVEL2",
     .sellados = "US_FEC_MOD"},
    {.clase = "NomExcepciones",
     .empleado = 1,
     .tabla = "FALTAS",
     .campoLlave = "FA_DIA_HOR",
     .valorLlave = "H",
     .campo1 = "FA_HORAS",
     .valor1 = "1.5",
     .campo2 = "FA_HORAS",
     .valor2 = "4.5"},
    {.clase = "NomExcepMontos",
     .empleado = 1,
     .tabla = "MOVIMIEN",
     .campo1 = "MO_X_ISPT",
     .valor1 = "5",
     .campo2 = "MO_IMP_CAL",
     .valor2 = "3",
     .claves = "PE_YEAR,PE_TIPO,PE_NUMERO,CB_CODIGO,CO_NUMERO,MO_REFEREN"},
    {.clase = "NomExcepGlobales",
     .empleado = 1,
     .tabla = "MOV_GRAL",
     .donde = "1 = 1",
     .campoLlave = "MG_FIJO",
     .valorLlave = "S",
     .campo1 = "MG_MONTO",
     .valor1 = "77",
     .campo2 = "MG_MONTO",
     .valor2 = "88"},
    // Attendance: the time card of the employee's first day with a card, and the pre-payroll grid.
    {.clase = "AsisTarjeta",
     .empleado = 1,
     .tabla = "AUSENCIA_NOM",
     .campo1 = "AU_PER_CG",
     .valor1 = "1",
     .campo2 = "AU_DES_TRA",
     .valor2 = "0.5",
     .enSuFecha = true,
     .dataSetDialogo = [](DataModules &dm) -> ClientDataSet * { return &dm.asistencia().cdsAsisTarjeta(); }},
    {.clase = "ClasifTemporal",
     .empleado = 2,
     .tabla = "CLASITMP",
     .campo1 = "CB_TURNO",
     .valor1 = "MAT",
     .campo2 = "CB_CLASIFI",
     .valor2 = "B",
     .enSuFecha = true},
    {.clase = "AsisCalendario",
     .empleado = 1,
     .tabla = "AUSENCIA_NOM",
     .campo1 = "AU_HOR_MAN",
     .valor1 = "S",
     .campo2 = "AU_OUT2EAT",
     .valor2 = "1",
     .nulo = "CB_PUESTO",
     .enSuFecha = true},
    {.clase = "Autorizaciones",
     .empleado = 2,
     .tabla = "CHECADAS",
     .donde = "CB_CODIGO = ? AND CH_TIPO >= 5 AND CH_TIPO <= 12",
     .campoLlave = "CB_CODIGO",
     .valorLlave = "2",
     .campo1 = "CH_RELOJ",
     .valor1 = "GRAL",
     .campo2 = "CH_HOR_DES",
     .valor2 = "1",
     .enSuFecha = true},
    {.clase = "NomDatosAsist",
     .empleado = 1,
     .tabla = "AUSENCIA_NOM",
     .campo1 = "AU_EXTRAS",
     .valor1 = "1.5",
     .campo2 = "AU_TARDES",
     .valor2 = "0.5",
     .nulo = "AU_TIPO"},
    // IMSS: the employee's Infonavit credit.
    {.clase = "HisCreInfonavit",
     .empleado = 2,
     .tabla = "KARINF",
     .campo1 = "KI_COMENTA",
     .valor1 = "Aviso",
     .campo2 = "KI_NOTA",
     .valor2 = "Nota"},
};

// The screens of the employee's file, kardex, histories, payroll capture, attendance and IMSS that the
// table leaves out, with why.
const struct
{
    const char *clase;
    const char *porque;
} kPantallasSinGrabacion[] = {
    {"IMSSDatosTot", "the IMSS totals are not edited"},
    {"IMSSDatosMensual", "the IMSS settlements are not edited"},
    {"TIMSSDatosBimestral", "the IMSS settlements are not edited"},
    {"IMSSHisMensual", "the IMSS settlements are not edited"},
    {"IMSSHisBimestral", "the IMSS settlements are not edited"},
    {"IMSSHisConciliacion", "the Infonavit conciliation is not edited"},
    {"HisPagosIMSS", "the IMSS payments are not edited"},
    {"FonacotDatosTot", "the Fonacot totals are not edited"},
    {"HisPlanCapacita", "the training plan is computed"},
    {"HisCursosProg", "the demo company has no course programmed for one employee"},
    {"HisAcumulados_RS", "an adjustment needs a legal entity chosen first"},
    {"NomTotales", "its edit is the period's dialog, which the catalogues' saves cover"},
    {"EmpFoto", "the demo company keeps no photo"},
    {"FonacotDatosEmpleado", "the demo company has no rows for it"},
    {"NomPolizas", "the demo company has no rows for it"},
    {"EmpDatosUsuario", "its edit is the user dialog, whose saves the system dialogs' tests cover"},
    {"EmpGafeteBiometrico", "its edit is the badge dialog, whose saves the badge page's tests cover"},
};

// The navigation numbers of those screens.
constexpr int kPantallasEmpleadoNominaAsistenciaImss[] = {
    1,  2,  3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  16,  17,  18,  19,
    20, 21, 22,  23,  24,  30,  31,  32,  33,  36,  37,  38,  39,  40,  41,  42,  46,  47,  48,
    49, 50, 122, 128, 134, 150, 151, 154, 165, 169, 170, 171, 172, 191, 193, 199, 200, 217, 224};

int numeroDePantalla(const char *clase)
{
    for (int numero = 0; numero < kNumFormasConsulta; ++numero) {
        if (getFormaConsultaInfo(numero).clase == QLatin1String(clase)) {
            return numero;
        }
    }
    return -1;
}

ClientDataSet *dataSetDelDialogo(QDialog &d, const GrabacionPantalla &c, DataModules &dm)
{
    if (c.dataSetDialogo != nullptr) {
        return c.dataSetDialogo(dm);
    }
    if (auto *edicion = qobject_cast<BaseEdicion *>(&d)) {
        return edicion->dataSetEdicion();
    }
    if (auto *grid = qobject_cast<BaseGridEdicion *>(&d)) {
        return grid->dataSetEdicion();
    }
    return nullptr;
}

} // namespace

// The edit dialogs and editable grids of the employee's file, kardex, histories, payroll capture,
// attendance and IMSS, as the main window opens them on the demo company against the stand-in:
// one field changed, OK; another changed, OK again (in the same dialog, which stays open, or in it
// opened again without a refresh). Both are stored, no box is shown, and the columns that were
// null in the record and that no edit touched are still null.
class ShellGrabacionesTest : public ShellServidorTest
{
protected:
    void SetUp() override
    {
        ShellServidorTest::SetUp();
        preparaEnElDiaDelServidor();
    }

    // The rows of the record's table that the case looks at, by row id.
    std::map<qint64, QSqlRecord> renglones(const GrabacionPantalla &c, const QString &condicion = {},
                                           const QVariantList &valores = {})
    {
        const QString donde = QString::fromLatin1(c.donde);
        QString sql = QStringLiteral("SELECT rowid AS RENGLON_ID, * FROM %1 WHERE (%2)")
                          .arg(QLatin1String(c.tabla), donde);
        if (!condicion.isEmpty()) {
            sql += QStringLiteral(" AND ") + condicion;
        }
        QSqlQuery q = sqlPrepare(demo(), sql);
        if (donde.contains(QLatin1Char('?'))) {
            q.addBindValue(c.empleado);
        }
        for (const QVariant &v : valores) {
            q.addBindValue(v);
        }
        sqlRun(q);
        std::map<qint64, QSqlRecord> filas;
        while (q.next()) {
            filas.emplace(q.value(0).toLongLong(), q.record());
        }
        return filas;
    }

    // One edit in the dialog: the field takes the value and OK is pressed; nothing stays pending.
    static void cambia(QDialog &d, ClientDataSet &ds, const char *campo, const char *valor,
                       const std::function<QString()> &mostradas)
    {
        if (!ds.isEditing()) {
            ds.edit();
        }
        ds.field(QString::fromLatin1(campo)).setAsString(QString::fromUtf8(valor));
        auto *modal = qobject_cast<VelaDlgModal *>(&d);
        ASSERT_NE(modal, nullptr);
        modal->ok()->click();
        EXPECT_EQ(ds.changeCount(), 0) << campo << ": " << mostradas().toStdString();
    }

    // Leaves the dialog: "&Cancelar" drops what is pending, then "&Salir" closes.
    static void cierra(QDialog &d)
    {
        for (int i = 0; i < 3 && d.isVisible(); ++i) {
            qobject_cast<VelaDlgModal *>(&d)->cancelar()->click();
        }
    }
    // The case's two saves through its screen's dialog, and what the server stored.
    void grabaDosVeces(const GrabacionPantalla &c)
    {
        const auto cierraPantallas = qScopeGuard([this] { shell->cierraTodas(); });
        ASSERT_TRUE(CardoShell::formaRegistrada(QString::fromLatin1(c.clase)));
        const int numero = numeroDePantalla(c.clase);
        ASSERT_GE(numero, 0);
        ASSERT_TRUE(dm->cliente().setEmpleadoNumero(c.empleado));
        if (c.enSuFecha) {
            const QString sql = QStringLiteral("SELECT MIN(AU_FECHA) FROM %1 WHERE %2")
                                    .arg(QLatin1String(c.tabla), QLatin1String(c.donde));
            const QDate dia = sqlScalar(demo(), sql, {c.empleado}).toDate();
            ASSERT_TRUE(dia.isValid());
            dm->cliente().setFechaAsistencia(DateTime::fromQDate(dia));
        }
        const std::map<qint64, QSqlRecord> antes = renglones(c);
        ASSERT_FALSE(antes.empty());

        DialogScript cajas;
        VcdsTestDialogs dialogos;
        shell->abreFormaConsulta(numero);
        auto *tab = qobject_cast<TabForm *>(shell->paginas()->currentWidget());
        BaseConsulta *forma = tab != nullptr ? tab->forma() : nullptr;
        ASSERT_NE(forma, nullptr);
        ASSERT_EQ(FormManager::claseDe(forma), QString::fromLatin1(c.clase));
        // The record in the screen's list, as the user picks it before editing.
        const auto eligeRegistro = [&] {
            if (*c.campoLlave != '\0') {
                ASSERT_NE(forma->dataSource(), nullptr);
                ClientDataSet *lista = forma->dataSource()->dataSet();
                ASSERT_NE(lista, nullptr);
                ASSERT_TRUE(
                    lista->locate(QString::fromLatin1(c.campoLlave), QString::fromLatin1(c.valorLlave)));
            }
        };
        ASSERT_NO_FATAL_FAILURE(eligeRegistro());
        const auto mostradas = [&] {
            QStringList textos = dialogos.shown;
            for (const ShownDialog &caja : cajas.shown()) {
                textos << caja.titulo + QStringLiteral(": ") + caja.mensaje;
            }
            return textos.join(u'\n');
        };
        bool reabre = false;
        int abiertos = 0;
        ModalScript forms;
        // The edit in the dialog: the first field, and the second one where the dialog stays open
        // (segunda: the dialog opened again for the second field). A choice that comes before the
        // dialog is taken with OK.
        std::function<void(QDialog &, bool)> edita = [&](QDialog &d, bool segunda) {
            ClientDataSet *ds = dataSetDelDialogo(d, c, *dm);
            if (ds == nullptr && c.eleccion) {
                forms.answer([&edita, segunda](QDialog &siguiente) { edita(siguiente, segunda); });
                qobject_cast<VelaDlgModal *>(&d)->ok()->click();
                return;
            }
            ++abiertos;
            ASSERT_NE(ds, nullptr) << d.metaObject()->className();
            const auto fin = qScopeGuard([&d] { cierra(d); });
            if (segunda) {
                cambia(d, *ds, c.campo2, c.valor2, mostradas);
                return;
            }
            cambia(d, *ds, c.campo1, c.valor1, mostradas);
            if (!d.isVisible()) {
                reabre = true;
                return;
            }
            cambia(d, *ds, c.campo2, c.valor2, mostradas);
        };
        forms.answer([&edita](QDialog &d) { edita(d, false); });
        forma->doEdit();
        if (reabre) {
            forms.answer([&edita](QDialog &d) { edita(d, true); });
            ASSERT_NO_FATAL_FAILURE(eligeRegistro());
            forma->doEdit();
        }
        EXPECT_EQ(abiertos, reabre ? 2 : 1);
        EXPECT_EQ(mostradas(), QString());

        // The record holds the second value, and the first one where the second edit was of another field.
        const bool mismoCampo = std::strcmp(c.campo1, c.campo2) == 0;
        const std::map<qint64, QSqlRecord> grabados =
            mismoCampo ? renglones(c, QStringLiteral("%1 = ?").arg(QLatin1String(c.campo2)),
                                   {QString::fromUtf8(c.valor2)})
                       : renglones(c,
                                   QStringLiteral("%1 = ? AND %2 = ?")
                                       .arg(QLatin1String(c.campo1), QLatin1String(c.campo2)),
                                   {QString::fromUtf8(c.valor1), QString::fromUtf8(c.valor2)});
        if (grabados.size() != 1u) {
            QStringList filas;
            for (const auto &[id, r] : renglones(c)) {
                filas << QStringLiteral("%1: %2 = %3, %4 = %5")
                             .arg(id)
                             .arg(QLatin1String(c.campo1), r.value(QString::fromLatin1(c.campo1)).toString(),
                                  QLatin1String(c.campo2), r.value(QString::fromLatin1(c.campo2)).toString());
            }
            FAIL() << "stored: " << filas.join(QStringLiteral("; ")).toStdString();
        }
        const QSqlRecord &despues = grabados.begin()->second;
        const QStringList claves = QString::fromLatin1(c.claves).split(u',', Qt::SkipEmptyParts);
        const auto previo = claves.isEmpty()
                                ? antes.find(grabados.begin()->first)
                                : std::find_if(antes.begin(), antes.end(), [&](const auto &fila) {
                                      return std::all_of(claves.begin(), claves.end(), [&](const QString &k) {
                                          return fila.second.value(k) == despues.value(k);
                                      });
                                  });
        ASSERT_NE(previo, antes.end());
        QStringList cambian = QString::fromLatin1(c.sellados).split(u',', Qt::SkipEmptyParts);
        cambian << QString::fromLatin1(c.campo1) << QString::fromLatin1(c.campo2);
        for (int i = 0; i < previo->second.count(); ++i) {
            const QString columna = previo->second.fieldName(i);
            if (previo->second.isNull(i) && !cambian.contains(columna, Qt::CaseInsensitive)) {
                EXPECT_TRUE(despues.isNull(columna))
                    << columna.toStdString() << " = " << despues.value(columna).toString().toStdString();
            }
        }
        if (*c.nulo != '\0') {
            EXPECT_TRUE(despues.isNull(QString::fromLatin1(c.nulo))) << c.nulo;
        }
    }
};

TEST_F(ShellGrabacionesTest, cadaDialogoDeEmpleadoNominaAsistenciaEImssGrabaDosVecesElMismoRegistro)
{
    // The nulls are in the rows before the client reads them.
    for (const GrabacionPantalla &c : kGrabacionesPantallas) {
        if (*c.nulo != '\0') {
            const QString sql =
                QStringLiteral("UPDATE %1 SET %2 = NULL WHERE %3")
                    .arg(QLatin1String(c.tabla), QLatin1String(c.nulo), QLatin1String(c.donde));
            QString(QLatin1String(c.donde)).contains(QLatin1Char('?')) ? sqlExec(demo(), sql, {c.empleado})
                                                                       : sqlExec(demo(), sql);
        }
    }
    ASSERT_NO_FATAL_FAILURE(entraEmpresaDemo());
    for (const GrabacionPantalla &c : kGrabacionesPantallas) {
        SCOPED_TRACE(std::string(c.clase) + " " + c.campo1 + " " + c.campo2);
        try {
            grabaDosVeces(c);
        } catch (const std::exception &e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Every registered screen of those numbers is in the table, or named with why it is not.
TEST_F(ShellGrabacionesTest, cadaPantallaRegistradaEstaEnLaTablaOTieneSuRazon)
{
    for (const int numero : kPantallasEmpleadoNominaAsistenciaImss) {
        const QString clase = getFormaConsultaInfo(numero).clase;
        if (clase.isEmpty() || !CardoShell::formaRegistrada(clase)) {
            continue;
        }
        const bool enTabla =
            std::any_of(std::begin(kGrabacionesPantallas), std::end(kGrabacionesPantallas),
                        [&](const GrabacionPantalla &c) { return clase == QLatin1String(c.clase); });
        const bool aparte = std::any_of(std::begin(kPantallasSinGrabacion), std::end(kPantallasSinGrabacion),
                                        [&](const auto &p) { return clase == QLatin1String(p.clase); });
        EXPECT_TRUE(enTabla || aparte) << clase.toStdString();
        EXPECT_FALSE(enTabla && aparte) << clase.toStdString();
    }
}

} // namespace cardo
