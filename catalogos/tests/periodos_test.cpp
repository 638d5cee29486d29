#include "catalogos/dm_catalogos.h"
#include "catalogos/periodos.h"
#include "catalogos/widgets/edita_tperiodos.h"
#include "foundation/data_set_error.h"
#include "foundation/date_utils.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_data_set_dialogs.h"
#include "server_api/e2e/tests/end_to_end_support.h"
#include "tablas/tests/tablas_test_support.h"
#include "ui/core/modal_script.h"
#include "ui/forms/servicios_forma.h"
#include "ui/tablas/selector_confidencialidad.h"

#include <QDateTime>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <set>

namespace cardo {

// The payroll periods and period types of the catalogs module against the stand-in server,
// signed in as the demo's administrator (user 1), with the active weekly payroll.
class PeriodosTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        instalaDialogosDataSet();
        entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
        year = QDateTime::fromMSecsSinceEpoch(server->storage().clock()(), Qt::UTC).date().year();
        ServiciosForma::actuales().tieneDerecho = [](int, int) { return true; };
        ContextoCatalogos contexto;
        contexto.empresa = [] { return demoAdmin(); };
        contexto.tieneDerecho = [this](int indice, int bit) {
            preguntas.emplace_back(indice, bit);
            return sinDerecho.count({indice, bit}) == 0;
        };
        dm = std::make_unique<DmCatalogos>(std::move(contexto));
        SesionPeriodos s;
        s.yearDefault = [this] { return year; };
        s.periodoTipo = [this] { return tipoActivo; };
        s.fechaDefault = [this] { return DateTime::encodeDate(year, 7, 1); };
        s.ahora = [this] { return DateTime::encodeDate(year, 7, 2); };
        s.usuario = [] { return 1; };
        s.nombreUsuario = [](int u) { return u == 1 ? QStringLiteral("Administrador") : QString(); };
        s.setPeriodoNumero = [this](int numero) { periodoActivo = numero; };
        s.globalEntero = [](int global) {
            return global == PeriodosCatalogos::kGlobalPrimerEspecial ? 200 : 0;
        };
        s.globalBooleano = [this](int global) {
            return global == PeriodosCatalogos::kGlobalCedulaMensual && cedulaMensual;
        };
        s.setDataChange = [this](const std::vector<int> &e) { entidades = e; };
        PeriodosCatalogos::setSesion(*dm, std::move(s));
        FuenteConfidencialidad fuente;
        fuente.valores = [] {
            return QStringList{QString::fromUtf8("ADM=Administración"), QString::fromUtf8("OPE=Operación"),
                               QStringLiteral("CON=Confianza")};
        };
        fuente.selecciona = [this](const QString &, const QStringList &, bool, const QString &) {
            return elegidos;
        };
        fuente.confidencialidad = [] { return QString(); };
        instalaEdicionPeriodos(*dm, std::move(fuente));
    }
    void TearDown() override
    {
        liberaEdicionPeriodos();
        dm.reset();
        ServiciosForma::limpia();
        VelaClientDataSet::limpiaGlobales();
        EndToEndTest::TearDown();
    }

    VelaLookupDataSet &periodo() { return dm->cdsPeriodo(); }
    VelaLookupDataSet &tipos() { return dm->cdsTPeriodos(); }
    // Runs the answer in the period types' dialog that the add (or modify) opens, then leaves it.
    void abreTipos(bool agrega, const std::function<void(EditaTabla &)> &respuesta)
    {
        ModalScript forms;
        forms.answer([&respuesta](QDialog &form) {
            auto *d = qobject_cast<EditaTabla *>(&form);
            ASSERT_NE(d, nullptr);
            respuesta(*d);
            d->cancelar()->click();
            if (d->isVisible()) {
                d->cancelar()->click();
            }
        });
        if (agrega) {
            tipos().agregar();
        } else {
            tipos().modificar();
        }
        EXPECT_EQ(forms.pendingAnswers(), 0);
    }
    QString tipoEnServidor(int tipo, const char *columnas)
    {
        return enServidor(
                   QStringLiteral("SELECT %1 FROM TPERIODO WHERE TP_TIPO = ?").arg(QLatin1String(columnas)),
                   {tipo})
            .toString();
    }
    QString campo(ClientDataSet &ds, const char *nombre)
    {
        return ds.field(QString::fromLatin1(nombre)).asString();
    }
    QVariant enServidor(const QString &sql, std::initializer_list<QVariant> valores = {})
    {
        return sqlScalar(demo(), sql, valores);
    }
    void marca(int tipo, int numero, int status, int timbro)
    {
        sqlExec(demo(),
                QStringLiteral(
                    "UPDATE PERIODO SET PE_STATUS = ?, PE_TIMBRO = ? WHERE PE_YEAR = ? AND PE_TIPO = ? "
                    "AND PE_NUMERO = ?"),
                {status, timbro, year, tipo, numero});
    }
    // The period's dialog as a stand-in: runs the answer on cdsPeriodo, then what its OK does.
    void dialogoPeriodo(std::function<void(VelaLookupDataSet &)> respuesta)
    {
        dm->abreEdicion = [this, respuesta](const QString &dataSet) {
            ASSERT_EQ(dataSet, QStringLiteral("cdsPeriodo"));
            ++dialogos;
            respuesta(periodo());
            periodo().enviar();
        };
    }

    std::unique_ptr<DmCatalogos> dm;
    int year = 0;
    int tipoActivo = 1;
    int periodoActivo = 0;
    int dialogos = 0;
    bool cedulaMensual = false;
    QString elegidos;
    std::vector<int> entidades;
    std::vector<std::pair<int, int>> preguntas;
    std::set<std::pair<int, int>> sinDerecho;
};

// A new period takes the next number of the loaded year and type; its number decides whether it
// is ordinary or special, and with it the savings, loans and months; the rest comes from the
// session.
TEST_F(PeriodosTest, numbersANewPeriodAndGivesItsDefaults)
{
    const struct
    {
        const char *caso;
        int tipo;
        bool pantalla;
        int numero; // typed after the defaults; 0: none
        int esperado;
        const char *uso; // PE_USO PE_SOLO_EX PE_INC_BAJ PE_CAL PE_AHORRO PE_PRESTAM PE_MES PE_MES_FON
    } casos[] = {
        {"semanal después de 52", 1, false, 0, 53, "0 N N N S S 1 1"},
        {"mensual sin periodos", 4, false, 0, 1, "0 N N N S S 1 1"},
        {"quincenal después de 24", 3, false, 0, 25, "0 N N N S S 1 1"},
        {"número especial tecleado", 1, false, 200, 200, "1 S S N N N 13 0"},
        {"ordinario tecleado", 3, false, 199, 199, "0 N N N S S 1 1"},
        {"tipo de la pantalla de periodos", 3, true, 0, 25, "0 N N N S S 1 1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        EstadoPeriodos &e = PeriodosCatalogos::estado(*dm);
        e.formaCatPeriodos = c.pantalla;
        e.formaTipoPeriodo = c.tipo;
        PeriodosCatalogos::getDatosPeriodo(*dm, year, c.pantalla ? 1 : c.tipo);
        if (c.pantalla) {
            PeriodosCatalogos::getDatosPeriodo(*dm, year, c.tipo);
        }
        VelaLookupDataSet &p = periodo();
        p.append();
        if (c.numero > 0) {
            p.field(QStringLiteral("PE_NUMERO")).setAsInteger(c.numero);
        }
        EXPECT_EQ(p.field(QStringLiteral("PE_NUMERO")).asInteger(), c.esperado);
        QStringList uso;
        for (const char *f : {"PE_USO", "PE_SOLO_EX", "PE_INC_BAJ", "PE_CAL", "PE_AHORRO", "PE_PRESTAM",
                              "PE_MES", "PE_MES_FON"}) {
            uso.append(campo(p, f));
        }
        EXPECT_EQ(uso.join(u' '), QString::fromLatin1(c.uso));
        EXPECT_EQ(p.field(QStringLiteral("PE_TIPO")).asInteger(), c.pantalla ? c.tipo : tipoActivo);
        EXPECT_EQ(p.field(QStringLiteral("PE_YEAR")).asInteger(), year);
        for (const char *f : {"PE_FEC_INI", "PE_FEC_FIN", "PE_FEC_PAG", "PE_ASI_INI", "PE_ASI_FIN"}) {
            EXPECT_EQ(p.field(QString::fromLatin1(f)).asDateTime(), DateTime::encodeDate(year, 7, 1)) << f;
        }
        EXPECT_EQ(campo(p, "US_CODIGO") + campo(p, "PE_DIAS") + campo(p, "PE_STATUS") +
                      campo(p, "PE_TIM_CHK"),
                  QStringLiteral("110S"));
        EXPECT_EQ(p.field(QStringLiteral("US_CODIGO")).displayText(), QStringLiteral("1=Administrador"));
        p.cancel();
    }
}

// The checks before a period is posted: a stamped period takes no change; a posted one only its
// notes and its stamping flag; numbers run from 1 to 999; the Fonacot month is not before the
// month; the stamping flag sets the stamping status.
TEST_F(PeriodosTest, checksAPeriodBeforeItIsPosted)
{
    const struct
    {
        const char *caso;
        int status;
        int timbro;
        std::initializer_list<std::pair<const char *, const char *>> cambios;
        const char *error;
        int timbroFinal;
    } casos[] = {
        {"timbrada", 0, 2, {{"PE_NOTAS", "Nota"}}, "Nómina no puede ser modificada: STATUS =Timbrada", 2},
        {"notas de una afectada", 6, 0, {{"PE_NOTAS", "Nota"}}, "", 0},
        {"bandera de una afectada", 6, 0, {{"PE_TIM_CHK", "N"}}, "", 7},
        {"pago de una afectada",
         6,
         0,
         {{"PE_FEC_PAG", "+1"}},
         "Nómina no puede ser modificada: STATUS =Afectada Total",
         0},
        {"días de una afectada parcial",
         5,
         7,
         {{"PE_DIAS", "3"}},
         "Nómina no puede ser modificada: STATUS =Afectada Parcial",
         7},
        {"número mil", 0, 0, {{"PE_NUMERO", "1000"}}, "El Número Máximo Para Un Período Es 999", 0},
        {"número cero", 0, 0, {{"PE_NUMERO", "0"}}, "Número de Período debe ser Mayor a Cero", 0},
        {"Fonacot antes del mes",
         0,
         0,
         {{"PE_MES", "5"}, {"PE_MES_FON", "4"}},
         "La cédula de pago Fonacot debe ser mayor o igual al mes que acumula",
         0},
        {"Fonacot que no aplica", 0, 0, {{"PE_MES", "5"}, {"PE_MES_FON", "0"}}, "", 0},
        {"vuelve a timbrarse", 0, 7, {{"PE_TIM_CHK", "S"}}, "", 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        marca(1, 20, c.status, c.timbro);
        PeriodosCatalogos::getDatosPeriodo(*dm, year, 1);
        VelaLookupDataSet &p = periodo();
        ASSERT_TRUE(p.locate(QStringLiteral("PE_NUMERO"), 20));
        p.edit();
        for (const auto &[f, valor] : c.cambios) {
            Field &campo = p.field(QString::fromLatin1(f));
            if (QByteArray(valor) == "+1") {
                campo.setAsDateTime(DateTime(campo.asDateTime().days() + 1));
            } else {
                campo.setAsString(QString::fromUtf8(valor));
            }
        }
        QString error;
        try {
            p.post();
        } catch (const DataSetError &e) {
            error = e.message();
        }
        EXPECT_EQ(error, QString::fromUtf8(c.error));
        EXPECT_EQ(p.isEditing(), !error.isEmpty());
        EXPECT_EQ(p.field(QStringLiteral("PE_TIMBRO")).asInteger(), c.timbroFinal);
        if (p.isEditing()) {
            p.cancel();
        }
    }
}

// A period is found in the loaded periods when they are of its year and type, otherwise in the
// scratch copy, which is read once for a year and type and answers the later searches of it; the
// out values stay as given when the period is not found.
TEST_F(PeriodosTest, findsAPeriodInAndOutOfTheLoadedYearAndType)
{
    PeriodosCatalogos::getDatosPeriodo(*dm, year, 1);
    const struct
    {
        const char *caso;
        int antes; // the server's new status of fortnight 6 before the search; -1: none
        int year;
        int tipo;
        int numero;
        bool encontrado;
        int status;
    } casos[] = {
        {"semana cargada", -1, 0, 1, 2, true, 6},
        {"quincena fuera de lo cargado", -1, 0, 3, 5, true, 0},
        {"otra quincena, de la copia ya leída", 4, 0, 3, 6, true, 0},
        {"número que no existe", -1, 0, 3, 99, false, 77},
        {"año sin periodos", -1, -1, 3, 6, false, 77},
        {"la copia vacía se lee otra vez", -1, 0, 3, 6, true, 4},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        if (c.antes >= 0) {
            sqlExec(demo(),
                    QStringLiteral("UPDATE PERIODO SET PE_STATUS = ? WHERE PE_TIPO = 3 AND PE_NUMERO = 6"),
                    {c.antes});
        }
        int status = 77;
        DateTime inicial(1);
        DateTime final(1);
        EXPECT_EQ(
            PeriodosCatalogos::buscaPeriodo(*dm, year + c.year, c.numero, c.tipo, status, inicial, final),
            c.encontrado);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(final.days() > inicial.days(), c.encontrado);
    }
    EXPECT_EQ(periodo().recordCount(), 52);
    EXPECT_EQ(periodo().field(QStringLiteral("PE_TIPO")).asInteger(), 1);
}

// The status filter of a period lookup: only the periods not posted, in the lookup and in the
// periods, on and off; nothing at all for a user who may pay in posted periods (the vacation plan's
// number by right 508 bit 128, any other by right 18 bit 32).
TEST_F(PeriodosTest, theStatusFilterKeepsThePeriodsNotPostedUnlessTheUserMayPayInThem)
{
    PeriodosCatalogos::getDatosPeriodo(*dm, year, 1);
    const int todos = periodo().recordCount();
    ASSERT_GT(todos, 0);
    const struct
    {
        const char *control;
        std::pair<int, int> derecho;
    } casos[] = {{"VA_NOMNUME", {18, 32}}, {"VP_NOMNUME", {508, 128}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.control);
        for (const bool puede : {false, true}) {
            sinDerecho.clear();
            if (!puede) {
                sinDerecho.insert(c.derecho);
            }
            QStringList filtros;
            const auto filtra = [&filtros](const QString &f) { filtros << f; };
            PeriodosCatalogos::aplicaFiltroStatusPeriodo(*dm, QLatin1String(c.control), true, filtra);
            if (puede) {
                EXPECT_TRUE(filtros.isEmpty());
                EXPECT_EQ(periodo().recordCount(), todos);
                continue;
            }
            EXPECT_EQ(filtros, QStringList{QStringLiteral("PE_STATUS < 5")});
            ASSERT_TRUE(periodo().isFiltered());
            for (periodo().first(); !periodo().eof(); periodo().next()) {
                EXPECT_LT(periodo().field(QStringLiteral("PE_STATUS")).asInteger(), 5);
            }
            EXPECT_LT(periodo().recordCount(), todos) << "the demo has posted periods";
            PeriodosCatalogos::aplicaFiltroStatusPeriodo(*dm, QLatin1String(c.control), false, filtra);
            EXPECT_EQ(filtros.back(), QString());
            EXPECT_FALSE(periodo().isFiltered());
            EXPECT_EQ(periodo().recordCount(), todos);
        }
    }
}

// The shell's new payroll: a period of the active type reaches the server with the server's
// stamping status and user, becomes the active period and tells the shell what changed; a
// number that exists comes back on its row and the period stays pending; a posted period takes
// its notes; the deletion is not there yet and deletes nothing.
TEST_F(PeriodosTest, addsModifiesAndRefusesPeriodsEndToEnd)
{
    DialogScript cajas;
    PeriodosCatalogos::getDatosPeriodo(*dm, year, 3);
    dialogoPeriodo([](VelaLookupDataSet &p) {
        p.field(QStringLiteral("PE_TIM_CHK")).setAsString(QStringLiteral("N"));
        p.field(QStringLiteral("PE_NOTAS")).setAsString(QString::fromUtf8("Semana de ajuste de aguinaldo"));
    });
    PeriodosCatalogos::agregaPeriodo(*dm);
    EXPECT_EQ(dialogos, 1);
    EXPECT_TRUE(cajas.shown().empty());
    const QString donde =
        QStringLiteral(" FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND PE_NUMERO = 53");
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PE_TIMBRO || '/' || PE_TIM_CHK || '/' || US_CODIGO") + donde,
                         {year})
                  .toString(),
              QStringLiteral("7/N/1"));
    EXPECT_EQ(periodoActivo, 53);
    EXPECT_EQ(entidades, (std::vector<int>{54, 50, 120, 23, 40, 265}));
    EXPECT_EQ(periodo().changeCount(), 0);

    // Number 5 exists: the server's refusal is shown on its row, which stays to be mended.
    periodoActivo = 0;
    entidades.clear();
    cajas.answer(mrOk);
    dialogoPeriodo([](VelaLookupDataSet &p) { p.field(QStringLiteral("PE_NUMERO")).setAsInteger(5); });
    PeriodosCatalogos::agregaPeriodo(*dm);
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_TRUE(cajas.shown()[0].mensaje.contains(QString::fromUtf8("¡ Código Ya Existe !")))
        << cajas.shown()[0].mensaje.toStdString();
    EXPECT_GT(periodo().changeCount(), 0);
    EXPECT_EQ(periodoActivo, 0);
    EXPECT_TRUE(entidades.empty());
    periodo().cancelUpdates();

    // A posted period takes a change of its notes.
    ASSERT_TRUE(periodo().locate(QStringLiteral("PE_NUMERO"), 1));
    dialogoPeriodo([](VelaLookupDataSet &p) {
        p.edit();
        p.field(QStringLiteral("PE_NOTAS")).setAsString(QStringLiteral("Revisada"));
    });
    sqlExec(demo(), QStringLiteral("UPDATE PERIODO SET PE_TIMBRO = 0 WHERE PE_TIPO = 1 AND PE_NUMERO = 1"));
    PeriodosCatalogos::getDatosPeriodo(*dm, year, 1);
    ASSERT_TRUE(periodo().locate(QStringLiteral("PE_NUMERO"), 1));
    periodo().modificar();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT PE_NOTAS FROM PERIODO WHERE PE_YEAR = ? AND PE_TIPO = 1 AND "
                                        "PE_NUMERO = 1"),
                         {year})
                  .toString(),
              QStringLiteral("Revisada"));

    cajas.answer(mrOk);
    const int antes = enServidor(QStringLiteral("SELECT COUNT(*) FROM PERIODO")).toInt();
    periodo().borrar();
    ASSERT_EQ(cajas.shown().size(), 2u);
    EXPECT_EQ(cajas.shown()[1].mensaje, QString::fromUtf8("Esta opción no ha sido implementada"));
    EXPECT_EQ(periodo().changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM PERIODO")).toInt(), antes);

    // With the payroll module the deletion is its own, on the period of the current row; the
    // row is found again afterwards.
    QList<int> pedidos;
    PeriodosCatalogos::estado(*dm).sesion.borraNominaPeriodo = [this, &pedidos] {
        pedidos.append(periodo().field(QStringLiteral("PE_NUMERO")).asInteger());
        periodo().first();
    };
    ASSERT_TRUE(periodo().locate(QStringLiteral("PE_NUMERO"), 3));
    periodo().borrar();
    EXPECT_EQ(pedidos, QList<int>{3});
    EXPECT_EQ(periodo().field(QStringLiteral("PE_NUMERO")).asInteger(), 3);
    EXPECT_EQ(cajas.shown().size(), 2u);
}

// The additional periods stay those of their caller's year and type when they are read again,
// whatever the loaded periods hold; the months' periods come from every type of a year.
TEST_F(PeriodosTest, keepsTheAdditionalPeriodsOfItsCallerAndFindsAMonthsPeriods)
{
    PeriodosCatalogos::getDatosPeriodo(*dm, year, 1);
    PeriodosCatalogos::getDatosPeriodoAd(*dm, year, 3);
    sqlExec(demo(), QStringLiteral("DELETE FROM PERIODO WHERE PE_TIPO = 3 AND PE_NUMERO = 24"));
    dm->cdsPeriodoAd().refrescar();
    EXPECT_EQ(dm->cdsPeriodoAd().recordCount(), 23);
    EXPECT_EQ(dm->cdsPeriodoAd().field(QStringLiteral("PE_TIPO")).asInteger(), 3);
    EXPECT_EQ(periodo().recordCount(), 52);

    PeriodosCatalogos::getDatosPeriodoOtro(*dm, year);
    sqlExec(demo(), QStringLiteral("UPDATE PERIODO SET PE_CAL = 'N' WHERE PE_TIPO = 3 AND PE_NUMERO = 5"));
    sqlExec(demo(), QStringLiteral("UPDATE PERIODO SET PE_MES_FON = 4 WHERE PE_TIPO = 3 AND PE_NUMERO = 6"));
    PeriodosCatalogos::getDatosPeriodoOtro(*dm, year);
    dm->cdsPeriodoOtro().setFilter(QStringLiteral("PE_NUMERO > 0"));
    const struct
    {
        const char *caso;
        bool cedula;
        int mes;
        int inicial;
        int final;
    } casos[] = {
        {"febrero", false, 2, 3, 4},
        {"marzo, su primera quincena fuera del calendario", false, 3, 6, 6},
        {"diciembre", false, 12, 23, 23},
        {"mes sin periodos", false, 13, -1, -1},
        {"abril por cédula", true, 4, 6, 8},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        cedulaMensual = c.cedula;
        int inicial = -1;
        int final = -1;
        PeriodosCatalogos::getPeriodoPorMes(*dm, 3, c.mes, inicial, final);
        EXPECT_EQ(inicial, c.inicial);
        EXPECT_EQ(final, c.final);
        EXPECT_EQ(dm->cdsPeriodoOtro().filter(), QStringLiteral("PE_NUMERO > 0"));
        EXPECT_FALSE(dm->cdsPeriodoOtro().isFiltered());
    }
}

// The period types through their dialog: a blank name is refused with the dialog still editing
// and the typed values kept; a new type takes the next code and its classification's defaults;
// saving warns that the change counts from the next entry into the company, or, for a changed
// classification, asks first; a code that another user took comes back once; a type that
// periods use is not deleted, an unused one is.
TEST_F(PeriodosTest, editsPeriodTypesThroughTheirDialog)
{
    DialogScript cajas;
    tipos().conectar();
    // The demo company's five payroll types (it pays no one by the day).
    ASSERT_EQ(tipos().recordCount(), 5);
    abreTipos(true, [&](EditaTabla &d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Tipos de Periodo"));
        EXPECT_EQ(d.indexDerechos(), 510);
        EXPECT_EQ(tipos().field(QStringLiteral("TP_TIPO")).asInteger(), 6);
        tablasEscribe(d.control(QStringLiteral("TP_DESCRIP")), QStringLiteral("Semana/Semanal de confianza"));
        cajas.answer(mrOk);
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8("El nombre del periodo no debe quedar vacío"));
        EXPECT_TRUE(d.editando());
        EXPECT_EQ(tipos().field(QStringLiteral("TP_DESCRIP")).asString(),
                  QStringLiteral("Semana/Semanal de confianza"));
        tablasEscribe(d.control(QStringLiteral("TP_NOMBRE")), QStringLiteral("Confianza"));
        tipos().field(QStringLiteral("TP_CLAS")).setAsInteger(3);
        QStringList valores;
        for (const char *f : {"TP_DIAS", "TP_DIAS_7", "TP_HORAS", "TP_DIAS_BT", "TP_HORASJO"}) {
            valores.append(campo(tipos(), f));
        }
        EXPECT_EQ(valores.join(u' '), QStringLiteral("13 15.2 104 0 S"));
        tipos().field(QStringLiteral("TP_DIAS_BT")).setAsInteger(2);
        EXPECT_FALSE(d.control(QStringLiteral("TP_DIAS_7"))->isEnabled());
        tipos().field(QStringLiteral("TP_DIAS_BT")).setAsInteger(0);
        EXPECT_TRUE(d.control(QStringLiteral("TP_DIAS_7"))->isEnabled());
        tablasCaptura(&d, QStringLiteral("edita_tperiodos"));
        d.paginas()->setCurrentWidget(d.pagina(QString::fromUtf8("Fórmulas")));
        tablasCaptura(&d, QStringLiteral("edita_tperiodos_formulas"));
        cajas.answer(mrOk);
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), 2u);
        EXPECT_EQ(cajas.shown()[1].titulo, QStringLiteral("Advertencia"));
        EXPECT_TRUE(cajas.shown()[1].mensaje.startsWith(QString::fromUtf8("Los cambios realizados")));
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(tipoEnServidor(6, "TP_NOMBRE || '/' || TP_DIAS || '/' || TP_HORASJO"),
              QStringLiteral("Confianza/13/S"));

    // The next new type takes the next code; a cancelled one keeps it for the next try.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        abreTipos(true,
                  [&](EditaTabla &) { EXPECT_EQ(tipos().field(QStringLiteral("TP_TIPO")).asInteger(), 7); });
    }
    // Another user took code 7 meanwhile: the refusal is sent and shown once, the dialog keeps editing.
    sqlExec(demo(), QStringLiteral(
                        "INSERT INTO TPERIODO (TP_TIPO, TP_DESCRIP, TP_NOMBRE) VALUES (7, 'Otra', 'Otra')"));
    const std::size_t antes = cajas.shown().size();
    abreTipos(true, [&](EditaTabla &d) {
        tablasEscribe(d.control(QStringLiteral("TP_NOMBRE")), QStringLiteral("Duplicada"));
        tablasEscribe(d.control(QStringLiteral("TP_DESCRIP")), QStringLiteral("Duplicada"));
        cajas.answer({mrOk, mrOk});
        d.ok()->click();
        ASSERT_EQ(cajas.shown().size(), antes + 2);
        EXPECT_EQ(cajas.shown().back().mensaje, QString::fromUtf8("¡ Código Ya Existe !"));
        EXPECT_TRUE(d.editando());
        EXPECT_EQ(tipos().field(QStringLiteral("TP_NOMBRE")).asString(), QStringLiteral("Duplicada"));
    });
    EXPECT_EQ(tipoEnServidor(7, "TP_NOMBRE"), QStringLiteral("Otra"));

    // A changed classification asks first: Cancel keeps the row in edit, OK saves it with no other box.
    ASSERT_TRUE(tipos().locate(QStringLiteral("TP_TIPO"), 6));
    abreTipos(false, [&](EditaTabla &d) {
        d.doEdit();
        tipos().field(QStringLiteral("TP_CLAS")).setAsInteger(4);
        const std::size_t antesClas = cajas.shown().size();
        cajas.answer(mrCancel);
        d.ok()->click();
        EXPECT_TRUE(d.editando());
        cajas.answer(mrOk);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
        ASSERT_EQ(cajas.shown().size(), antesClas + 2);
        EXPECT_TRUE(cajas.shown().back().mensaje.startsWith(QString::fromUtf8("Al modificar la propiedad")));
    });
    EXPECT_EQ(tipoEnServidor(6, "TP_CLAS || '/' || TP_DIAS"), QStringLiteral("4/26"));

    // Deleting: a type that periods use stays, with its own message; an unused one goes.
    ASSERT_TRUE(tipos().locate(QStringLiteral("TP_TIPO"), 1));
    cajas.answer({mrOk, mrOk});
    tipos().borrar();
    EXPECT_EQ(cajas.shown().back().titulo, QStringLiteral("Error al Borrar"));
    EXPECT_TRUE(cajas.shown().back().mensaje.startsWith(
        QString::fromUtf8("No es posible eliminar un tipo de periodo")));
    EXPECT_EQ(tipoEnServidor(1, "COUNT(*)"), QStringLiteral("1"));
    EXPECT_TRUE(tipos().locate(QStringLiteral("TP_TIPO"), 1));
    ASSERT_TRUE(tipos().locate(QStringLiteral("TP_TIPO"), 6));
    cajas.answer(mrOk);
    tipos().borrar();
    EXPECT_EQ(tipoEnServidor(6, "COUNT(*)"), QStringLiteral("0"));
}

// The confidentiality page shows "Todas" for a type without levels and writes the levels chosen.
TEST_F(PeriodosTest, choosesTheConfidentialityOfAPeriodType)
{
    DialogScript cajas;
    tipos().conectar();
    ASSERT_TRUE(tipos().locate(QStringLiteral("TP_TIPO"), 3));
    elegidos = QStringLiteral("OPE,CON");
    abreTipos(false, [&](EditaTabla &d) {
        SelectorConfidencialidad *s = d.selector();
        ASSERT_NE(s, nullptr);
        EXPECT_TRUE(s->todas()->isChecked());
        EXPECT_EQ(s->lista()->count(), 0);
        d.paginas()->setCurrentWidget(d.pagina(QStringLiteral("Confidencialidad")));
        s->algunas()->click();
        EXPECT_EQ(s->lineas(),
                  (QStringList{QString::fromUtf8("OPE=Operación"), QStringLiteral("CON=Confianza")}));
        EXPECT_TRUE(s->algunas()->isChecked());
        tablasCaptura(&d, QStringLiteral("edita_tperiodos_confidencialidad"));
        cajas.answer(mrOk);
        d.ok()->click();
        EXPECT_FALSE(d.editando());
    });
    EXPECT_EQ(tipoEnServidor(3, "TP_NIVEL0"), QStringLiteral("OPE,CON"));
}

// Each data set asks its own rights entry: the periods 145, the period types their dialog's 510.
TEST_F(PeriodosTest, asksEachDataSetsRightsEntry)
{
    const struct
    {
        const char *dataSet;
        int bit;
        int entrada;
    } casos[] = {
        {"cdsPeriodo", 8, 145}, {"cdsPeriodo", 2, 145}, {"cdsTPeriodos", 4, 510}, {"cdsTPeriodos", 1, 510}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.dataSet);
        preguntas.clear();
        EXPECT_TRUE(dm->lookup(QString::fromLatin1(c.dataSet))->getRights(c.bit));
        EXPECT_EQ(preguntas, (std::vector<std::pair<int, int>>{{c.entrada, c.bit}}));
    }
}

// A period's lookup: its key with the caller's filter (the status filter of the payroll lookups),
// its description by its dates; a type's classification in use.
TEST_F(PeriodosTest, looksUpPeriodsAndClassificationsInUse)
{
    PeriodosCatalogos::getDatosPeriodo(*dm, year, 1);
    const QDate lunes = [this] {
        QDate d(year, 1, 1);
        while (d.dayOfWeek() != Qt::Monday) {
            d = d.addDays(1);
        }
        return d;
    }();
    const struct
    {
        const char *llave;
        const char *filtro;
        bool encontrado;
        int semana; // the week whose dates the description gives
    } casos[] = {{"2", "", true, 2},
                 {"x", "", false, 0},
                 {"1", "PE_STATUS < 5", false, 0},
                 {"3", "PE_STATUS < 5", true, 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.llave);
        QString descripcion = QStringLiteral("sin cambio");
        EXPECT_EQ(
            periodo().lookupKey(QString::fromLatin1(c.llave), QString::fromLatin1(c.filtro), descripcion),
            c.encontrado);
        const QDate inicio = lunes.addDays(7 * (c.semana - 1));
        EXPECT_EQ(descripcion, c.encontrado ? QStringLiteral("De %1 a %2")
                                                  .arg(fechaCorta(DateTime::fromQDate(inicio)),
                                                       fechaCorta(DateTime::fromQDate(inicio.addDays(6))))
                                            : QStringLiteral("sin cambio"));
    }
    sqlExec(demo(), QStringLiteral("UPDATE TPERIODO SET TP_DESCRIP = '' WHERE TP_CLAS = 5"));
    tipos().refrescar();
    for (const auto &[clasificacion, usada] :
         {std::pair{3, true}, std::pair{5, false}, std::pair{9, false}}) {
        EXPECT_EQ(TiposPeriodoCatalogos::usaClasifiPeriodo(*dm, clasificacion), usada) << clasificacion;
    }
    EXPECT_FALSE(tipos().isFiltered());
    EXPECT_EQ(tipos().recordCount(), 5);
}

// The descriptions of the lookups: a period by its dates, a type by its short description.
TEST(PeriodosDescripciones, shortensATypesDescriptionAtASlashWithoutBlanks)
{
    const struct
    {
        const char *descripcion;
        const char *corta;
    } casos[] = {
        {"Semana/Semanal", "Semana"},
        {"Semana / Semanal", "Semana / Semanal"},
        {"Semana /Semanal", "Semana /Semanal"},
        {"/Semanal", "/Semanal"},
        {"Semana/", "Semana/"},
        {"Quincena", "Quincena"},
        {"A/B/C", "A"},
    };
    for (const auto &c : casos) {
        EXPECT_EQ(TiposPeriodoCatalogos::descripcionCorta(QString::fromUtf8(c.descripcion)),
                  QString::fromUtf8(c.corta))
            << c.descripcion;
    }
}

} // namespace cardo
