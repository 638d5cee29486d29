#include "server_api/e2e/tests/end_to_end_support.h"

#include "appserver/core/process_recorder.h"
#include "appserver/core/rights_table.h"
#include "catalogos/condiciones.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/navegacion_catalogos.h"
#include "catalogos/validaciones.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/silent_abort.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/vela_data_set_dialogs.h"
#include "session/derechos_acceso.h"

#include <QSqlRecord>

namespace cardo {

// The questions of the catalogs module before payroll processes and the rules of the conditions,
// against the stand-in server signed in as the administrator; the user the module sees, its
// rights and the active period are the test's.
class ValidacionesTest : public EndToEndTest
{
protected:
    void SetUp() override
    {
        EndToEndTest::SetUp();
        instalaDialogosDataSet();
        entraComo(QStringLiteral("ADMIN"), appserverTestAdminClave());
        ContextoCatalogos cc;
        cc.empresa = [] { return demoAdmin(); };
        // A right is denied when the index is the one in derechoNegado and the bits overlap. With
        // the starting pair {0, 0} the mask is 0, so the second half of the test holds for any bit
        // and nothing is denied, not even for index 0.
        cc.tieneDerecho = [this](int indice, int bit) {
            return indice != derechoNegado.first || (bit & derechoNegado.second) == 0;
        };
        // The lambdas capture this, not a copy, so they read the members at the moment the module
        // asks. That is why SetUp may fill usuario and periodo after the module is built.
        cc.periodoActivo = [this] { return periodo; };
        cc.usuarioActivo = [this] { return usuario; };
        dm = std::make_unique<DmCatalogos>(std::move(cc));
        usuario.codigo = 1;
        usuario.grupo = 1;
        usuario.nivel = NivelUsuario::nuPrioridadMaxima;
        // Year, type and number come back in this order in the SQL texts expected below, as
        // 2030,1,4. Changing them here means changing those texts too.
        periodo.year = 2030;
        periodo.tipo = 1;
        periodo.numero = 4;
        periodo.status = StatusPeriodo::spCalculadaTotal;
    }

    void TearDown() override
    {
        // The module goes first, while the base fixture it works against is still up. Its context
        // also points into this object, so it must not outlive the fixture.
        dm.reset();
        EndToEndTest::TearDown();
    }

    // A one-row answer of a query with an integer or a text column; no row when empty.
    static OleVariant respuesta(const char *campo, const QVariant &valor)
    {
        VelaClientDataSet ds;
        ds.init();
        // The type of the value picks the column: text gives a string column of width 10, anything
        // else an integer one. An invalid QVariant therefore yields an integer column, and the
        // isValid test below leaves it without a row.
        if (valor.typeId() == QMetaType::QString) {
            ds.addStringField(QString::fromLatin1(campo), 10);
        } else {
            ds.addIntegerField(QString::fromLatin1(campo));
        }
        ds.createTempDataset();
        if (valor.isValid()) {
            ds.append();
            if (valor.typeId() == QMetaType::QString) {
                ds.field(QString::fromLatin1(campo)).setAsString(valor.toString());
            } else {
                ds.field(QString::fromLatin1(campo)).setAsInteger(valor.toInt());
            }
            ds.post();
            // Folds the appended row into the base data, so that the packet reads like the answer
            // of a query and not like a pending insert.
            ds.mergeChangeLog();
        }
        return OleVariant::fromByteArray(ds.data());
    }

    // The concepts' condition column, where the company's table lacks it yet, naming SEMANAL in
    // the first concept; its number.
    int conceptoConSemanal()
    {
        // indexOf gives -1 for a column the table lacks. Without this test a table that already
        // has CO_QUERY would make the ALTER TABLE fail.
        if (demo().record(QStringLiteral("CONCEPTO")).indexOf(QLatin1String("CO_QUERY")) < 0) {
            sqlExec(demo(), QStringLiteral("ALTER TABLE CONCEPTO ADD COLUMN CO_QUERY VARCHAR(8)"));
        }
        const int numero = sqlScalar(demo(), QStringLiteral("SELECT MIN(CO_NUMERO) FROM CONCEPTO")).toInt();
        sqlExec(demo(), QStringLiteral("UPDATE CONCEPTO SET CO_QUERY = 'SEMANAL' WHERE CO_NUMERO = ?"),
                {numero});
        return numero;
    }

    // Reads the table directly, past the client data set, so it shows what was really saved. The
    // column name is put into the text because a bound parameter can stand for a value but not for
    // a name; the code is bound.
    QString enServidor(const char *campo, const char *codigo)
    {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT %1 FROM QUERYS WHERE QU_CODIGO = ?").arg(QLatin1String(campo)),
                   {QString::fromLatin1(codigo)})
            .toString();
    }

    std::unique_ptr<DmCatalogos> dm;
    InfoUsuario usuario;
    DatosPeriodo periodo;
    // Index of the denied right and the mask of its denied bits. A test that sets it puts {0, 0}
    // back before it goes on with full rights.
    std::pair<int, int> derechoNegado{0, 0};
};

TEST_F(ValidacionesTest, aProcessStartsOnlyWhileNoPayrollProcessRuns)
{
    QStringList textos;
    // Calculation has two process numbers, 17 and 74, that must give the same sentence. Number 40
    // is running too but does not block. An answer without a row refuses like a blocking process,
    // yet shows no box.
    const struct
    {
        const char *caso;
        QVariant proceso; // invalid: no row; -1: the question fails
        bool puede;
        const char *caja;
    } cases[] = {
        {"nothing runs", 0, true, nullptr},
        {"a calculation", 17, false,
         "No es posible Afectar nómina en este momento, porque se está Calculando nómina"},
        {"the new calculation", 74, false,
         "No es posible Afectar nómina en este momento, porque se está Calculando nómina"},
        {"a posting", 18, false,
         "No es posible Afectar nómina en este momento, porque se está Afectando nómina"},
        {"an unposting", 22, false,
         "No es posible Afectar nómina en este momento, porque se está Desafectando nómina"},
        {"another process", 40, true, nullptr},
        {"no row", QVariant(), false, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caso);
        setConsultaValidaciones(*dm, [&](const QString &sql) {
            textos.append(sql);
            return respuesta("PROCESO", c.proceso);
        });
        // A new script for each case, so that shown() counts the boxes of this case alone. The
        // ASSERT on its size has to come before shown()[0] is read.
        DialogScript cajas;
        if (c.caja != nullptr) {
            cajas.answer(mrOk);
        }
        EXPECT_EQ(getValidarProceso(*dm, kProcesoAfectar), c.puede);
        ASSERT_EQ(cajas.shown().size(), c.caja != nullptr ? 1u : 0u);
        if (c.caja != nullptr) {
            EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("Calcular Nómina"));
            EXPECT_EQ(cajas.shown()[0].mensaje, QString::fromUtf8(c.caja));
        }
    }
    // The text asked for the first case: 18 is the posting that was passed in, and 2030,1,4 the
    // active period. value(0) gives an empty string if nothing was asked, so the comparison fails
    // instead of reading past the list.
    EXPECT_EQ(textos.value(0),
              QStringLiteral("select dbo.FN_RevisaProceso_Wizard(18,1,2030,1,4) as PROCESO"));
    setConsultaValidaciones(
        *dm, [](const QString &) -> OleVariant { throw Error(QStringLiteral("sin servidor")); });
    // Caught by hand because the message matters as well as the type: the module puts the name of
    // the failed function before the text of the original error. ADD_FAILURE reports a call that
    // returns normally.
    try {
        getValidarProceso(*dm, kProcesoCalcular);
        ADD_FAILURE() << "a failed question answered";
    } catch (const Error &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Error al revisar FN_RevisaProceso_Wizard: sin servidor"));
    }

    // Through the stand-in: an unposting that runs blocks a calculation and a posting, and
    // nothing else is asked once one refuses.
    setConsultaValidaciones(*dm, {});
    ProcessRecorder recorder(server->storage(), QStringLiteral("DEMO"));
    EXPECT_TRUE(validaInicioProcesoNomina(*dm, kProcesoDesafectar));
    // The folio identifies this run of the process. Until termina closes it with that number the
    // unposting counts as running; afterwards the calculation is allowed again.
    const qint64 folio = recorder.inicia(kProcesoDesafectar, 1);
    DialogScript cajas;
    cajas.answer(mrOk);
    EXPECT_FALSE(validaInicioProcesoNomina(*dm, kProcesoAfectar));
    ASSERT_EQ(cajas.shown().size(), 1u);
    EXPECT_EQ(cajas.shown()[0].mensaje,
              QString::fromUtf8(
                  "No es posible Afectar nómina en este momento, porque se está Desafectando nómina"));
    recorder.termina(folio, ProcessStatus::epsOK);
    EXPECT_TRUE(getValidarProceso(*dm, kProcesoCalcular));
}

TEST_F(ValidacionesTest, aChangedPrePayrollAsksBeforeGoingOn)
{
    int preguntas = 0;
    QString cambio = QStringLiteral("S");
    // The process question is answered with 0, nothing running, so that the pre-payroll question
    // alone decides. cambio is captured by reference: assigning it later changes the next answer
    // without installing the function again.
    setConsultaValidaciones(*dm, [&](const QString &sql) {
        if (sql.contains(QLatin1String("FN_RevisaProceso_Wizard"))) {
            return respuesta("PROCESO", 0);
        }
        EXPECT_EQ(sql, QStringLiteral("select dbo.FN_EXISTE_MODIFICACION_PRENOMINA(2030,1,4) as "
                                      "MODIFICACION_PRENOMINA"));
        ++preguntas;
        return respuesta("MODIFICACION_PRENOMINA", cambio);
    });
    const QString advertencia =
        QString::fromUtf8("Se detectaron cambios en la Pre-Nómina, deberá calcularla antes "
                          "de continuar.\n¿ Desea Continuar ?");
    const QString aviso =
        QString::fromUtf8("Al continuar con el proceso, los ajustes realizados en las tarjetas no "
                          "serán incluidos en el pago de esta nómina.");
    {
        DialogScript cajas;
        cajas.answer(mrNo);
        EXPECT_FALSE(validaInicioProcesoNomina(*dm, kProcesoCalcular));
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, QStringLiteral("Advertencia"));
        EXPECT_EQ(cajas.shown()[0].mensaje, advertencia);
    }
    {
        DialogScript cajas;
        // Going on takes two boxes: Yes to the warning, then OK to the notice about the
        // adjustments left out. With No, as above, the notice is not reached and the result is
        // false.
        cajas.answer({mrYes, mrOk});
        EXPECT_TRUE(validaModificacionPreNomina(*dm));
        ASSERT_EQ(cajas.shown().size(), 2u);
        EXPECT_EQ(cajas.shown()[1].titulo, QStringLiteral("Advertencia"));
        EXPECT_EQ(cajas.shown()[1].mensaje, aviso);
    }
    // An unposting and a new period never ask; an unchanged pre-payroll goes on without a box.
    DialogScript sinCajas;
    // Set back to 0 because the two blocks above have asked already. The count then stays at 0 for
    // the unposting and for a period in spNueva, and rises to 1 once the period is
    // spAfectadaTotal.
    preguntas = 0;
    EXPECT_TRUE(validaInicioProcesoNomina(*dm, kProcesoDesafectar));
    periodo.status = StatusPeriodo::spNueva;
    EXPECT_TRUE(validaInicioProcesoNomina(*dm, kProcesoAfectar));
    EXPECT_EQ(preguntas, 0);
    periodo.status = StatusPeriodo::spAfectadaTotal;
    cambio = QStringLiteral("N");
    EXPECT_TRUE(validaModificacionPreNomina(*dm));
    EXPECT_EQ(preguntas, 1);
    EXPECT_TRUE(sinCajas.shown().empty());
}

TEST_F(ValidacionesTest, reservedIdentitiesAndImportedSchedules)
{
    const struct
    {
        int numero;
        bool reservada;
    } cases[] = {{1, true}, {20, true}, {30, false}, {999, false}, {0, false}, {-3, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(esIdentidadReservada(*dm, c.numero), c.reservada);
    }
    // Closed on purpose: if the call for 0 opened the lookup, isActive would show it afterwards.
    dm->cdsIdentidadesLookUp().close();
    EXPECT_FALSE(esIdentidadReservada(*dm, 0));
    EXPECT_FALSE(dm->cdsIdentidadesLookUp().isActive()); // no lookup for a number below 1

    // The year is taken from the data, so the test does not depend on a fixed one. The leading
    // blank in the other argument is accepted, as the two rows show.
    const int year = sqlScalar(demo(), QStringLiteral("SELECT MAX(PE_YEAR) FROM PCED_ENC")).toInt();
    getDatosRSCedulasImportadas(*dm, QString::number(year), QStringLiteral(" 1"));
    VelaClientDataSet &cedulas = dm->cdsRSCedulasImportadas();
    ASSERT_EQ(cedulas.recordCount(), 2);
    cedulas.first();
    EXPECT_EQ(cedulas.field(QStringLiteral("CODIGO")).asString(), QStringLiteral("BAJIO"));
    EXPECT_FALSE(cedulas.field(QStringLiteral("NOMBRE")).asString().isEmpty());
    int preguntas = 0;
    // Counts the questions that get out. A text that is not a whole number must be refused before
    // one is sent, so the count stays 0 and the two rows read earlier remain in the data set.
    setConsultaValidaciones(*dm, [&](const QString &) {
        ++preguntas;
        return OleVariant();
    });
    for (const char *mes : {"1 OR 1=1", "1.5", "", "uno"}) {
        SCOPED_TRACE(mes);
        EXPECT_THROW(getDatosRSCedulasImportadas(*dm, QString::number(year), QString::fromLatin1(mes)),
                     Error);
    }
    EXPECT_THROW(getDatosRSCedulasImportadas(*dm, QStringLiteral("2030); DELETE FROM QUERYS; --"),
                                             QStringLiteral("1")),
                 Error);
    EXPECT_EQ(preguntas, 0);
    EXPECT_EQ(cedulas.recordCount(), 2);
}

TEST_F(ValidacionesTest, conditionsOwnerLockLevelAndUseByConcepts)
{
    VelaLookupDataSet &c = dm->cdsCondiciones();
    c.conectar();
    // ASSERT_TRUE returns from the function it stands in, here the lambda, which therefore has to
    // return void. A code that is not found is reported and the test carries on.
    const auto en = [&](const char *codigo) {
        ASSERT_TRUE(c.locate(QStringLiteral("QU_CODIGO"), OleVariant(QString::fromLatin1(codigo))));
    };
    // Turns a refusal into its message and an accepted action into an empty string. After an empty
    // result from edit() the data set is left in edit, hence the cancel() calls that follow.
    const auto refusal = [&](const std::function<void()> &accion) {
        try {
            accion();
        } catch (const DataSetError &error) {
            return error.message();
        }
        return QString();
    };
    const QString candado = QString::fromUtf8("Usuario No Puede Modificar/Borrar Esta Condición");
    const QString nivel = QString::fromUtf8(
        "El Nivel Que Tiene Como Usuario\nNo Le Permite Modificar/Borrar Esta Condición !!!");
    // DIRECCI is locked by the administrator at level 2.
    usuario = {.codigo = 2, .grupo = 2, .nivel = NivelUsuario::nuPrioridadMaxima};
    en("DIRECCI");
    EXPECT_EQ(refusal([&] { c.edit(); }), candado);
    EXPECT_EQ(refusal([&] { c.deleteRecord(); }), candado);
    usuario = {.codigo = 2, .grupo = 1, .nivel = NivelUsuario::nuPrioridadNormal};
    EXPECT_EQ(refusal([&] { c.edit(); }), nivel);
    usuario = {.codigo = 2, .grupo = 1, .nivel = NivelUsuario::nuPrioridadMuyAlta};
    EXPECT_EQ(refusal([&] { c.edit(); }), QString());
    c.cancel();
    // ACTIVOS has no level: no user is refused by it.
    usuario = {.codigo = 2, .grupo = 2, .nivel = NivelUsuario::nuPrioridadMinima};
    en("ACTIVOS");
    EXPECT_EQ(refusal([&] { c.edit(); }), QString());
    c.cancel();

    // From here SEMANAL is used by a concept. The boxes below end with the list of those concepts,
    // so the number found has to go into the expected text.
    const int concepto = conceptoConSemanal();
    const QString lista = QStringLiteral("(Concepto(s): %1)").arg(concepto);
    usuario = {.codigo = 1, .grupo = 1, .nivel = NivelUsuario::nuPrioridadMaxima};
    en("SEMANAL");
    // Kept to show at the end that the saved text differs from the one before; otherwise the
    // comparison with the server would prove nothing.
    const QString descripcion = c.field(QStringLiteral("QU_DESCRIP")).asString();
    {
        // Without the right to modify concepts the edit does not start.
        derechoNegado = {144, kBitModificacion};
        DialogScript cajas;
        cajas.answer(mrOk);
        // SilentAbort comes after the box has told the user the reason. The state must still be
        // Browse: the check runs before the edit begins, not when it is saved.
        EXPECT_THROW(c.edit(), SilentAbort);
        EXPECT_EQ(c.state(), DataSetState::Browse);
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_EQ(cajas.shown()[0].titulo, QString::fromUtf8("Condición Configurada en Concepto de Nómina"));
        EXPECT_TRUE(cajas.shown()[0].mensaje.endsWith(QStringLiteral("modificar conceptos.\n") + lista));
        derechoNegado = {0, 0};
    }
    {
        // With it, saving asks; No keeps the edit, Yes saves.
        DialogScript cajas;
        // One answer for each post(). The first throws and leaves the typed text in the open edit,
        // so the second can send it without typing it again.
        cajas.answer({mrNo, mrYes});
        c.edit();
        c.field(QStringLiteral("QU_DESCRIP")).setAsString(QString::fromUtf8("Nómina semanal ó catorcenal"));
        EXPECT_THROW(c.post(), SilentAbort);
        EXPECT_EQ(c.state(), DataSetState::Edit);
        c.post();
        ASSERT_EQ(cajas.shown().size(), 2u);
        EXPECT_EQ(
            cajas.shown()[0].mensaje,
            QString::fromUtf8("Al guardar los cambios en esta condición, se estarán afectando los cálculos "
                              "de los conceptos donde se tenga configurada.\n") +
                lista + QString::fromUtf8(" \n¿Desea continuar?"));
        EXPECT_EQ(enServidor("QU_DESCRIP", "SEMANAL"), QString::fromUtf8("Nómina semanal ó catorcenal"));
        EXPECT_EQ(enServidor("US_CODIGO", "SEMANAL").toInt(), 1);
        EXPECT_NE(descripcion, QString::fromUtf8("Nómina semanal ó catorcenal"));
    }
    {
        // A used condition is never deleted, whatever the user's rights.
        DialogScript cajas;
        cajas.answer(mrOk);
        EXPECT_THROW(c.deleteRecord(), SilentAbort);
        ASSERT_EQ(cajas.shown().size(), 1u);
        EXPECT_TRUE(cajas.shown()[0].mensaje.endsWith(QStringLiteral("configurados.\n") + lista));
        EXPECT_FALSE(enServidor("QU_CODIGO", "SEMANAL").isEmpty());
    }
}

TEST_F(ValidacionesTest, aConditionAddedFromTheNavigationIsListedAndSelected)
{
    std::vector<int> avisos;
    estadoCondiciones(*dm).setDataChange = [&](int entidad) { avisos.push_back(entidad); };
    dm->navegacion().initActivosNavegacion();
    // Plays the part of the edit form: it gets a row that is already appended and holds its
    // defaults, fills in the rest and posts. The S in QU_NAVEGA is what later puts the condition
    // in the navigation's list.
    dm->abreEdicion = [&](const QString &dataSet) {
        ASSERT_EQ(dataSet, QStringLiteral("cdsCondiciones"));
        VelaLookupDataSet &c = dm->cdsCondiciones();
        EXPECT_EQ(c.field(QStringLiteral("QU_NAVEGA")).asString(), QStringLiteral("S"));
        EXPECT_EQ(c.field(QStringLiteral("QU_NIVEL")).asInteger(), 7);
        c.field(QStringLiteral("QU_CODIGO")).setAsString(QStringLiteral("TECNICO"));
        c.field(QStringLiteral("QU_DESCRIP")).setAsString(QString::fromUtf8("Técnicos de producción"));
        c.field(QStringLiteral("QU_FILTRO")).setAsString(QStringLiteral("CB_PUESTO = 'TEC'"));
        c.post();
    };
    DialogScript cajas; // a refused write would show its box here
    abreFormaEdicionCondicion(*dm);
    for (const ShownDialog &caja : cajas.shown()) {
        ADD_FAILURE() << caja.mensaje.toStdString();
    }
    EXPECT_FALSE(estadoCondiciones(*dm).formaCatCondiciones);
    EXPECT_EQ(estadoCondiciones(*dm).hayErrorCount, 0);
    EXPECT_EQ(avisos, std::vector<int>{EstadoCondiciones::kEntidadCondicion});
    EXPECT_EQ(dm->navegacion().navegacion(), QStringLiteral("TECNICO"));
    EXPECT_EQ(enServidor("US_CODIGO", "TECNICO").toInt(), 1);
    std::vector<NavegacionCatalogos::ItemNavegacion> lista;
    const int indice = dm->navegacion().llenaNavegacion(lista, QStringLiteral("TECNICO"));
    // Guards the access below, since the result is used as an index into lista.
    ASSERT_GT(indice, 0);
    EXPECT_EQ(lista[std::size_t(indice)].texto, QString::fromUtf8("Técnicos de producción"));
    EXPECT_EQ(dm->navegacion().filtroNavegacion(), QStringLiteral("CB_PUESTO = 'TEC'"));

    // A condition added in the catalogue is not the navigation's new selection, and one not
    // flagged for it is not listed.
    dm->abreEdicion = nullptr;
    VelaLookupDataSet &c = dm->cdsCondiciones();
    c.append();
    EXPECT_EQ(c.field(QStringLiteral("QU_NAVEGA")).asString(), QStringLiteral("N"));
    c.field(QStringLiteral("QU_CODIGO")).setAsString(QStringLiteral("EVENTUAL"));
    c.field(QStringLiteral("QU_DESCRIP")).setAsString(QStringLiteral("Eventuales"));
    c.field(QStringLiteral("QU_FILTRO")).setAsString(QStringLiteral("CB_CONTRAT = 'E'"));
    c.post();
    EXPECT_EQ(dm->navegacion().navegacion(), QStringLiteral("TECNICO"));
    dm->navegacion().llenaNavegacion(lista, QString());
    for (const auto &item : lista) {
        EXPECT_NE(item.codigo, QStringLiteral("EVENTUAL"));
    }
    // The row did reach the server, so its absence from the list comes from the flag and not from
    // a failed save.
    EXPECT_FALSE(enServidor("QU_CODIGO", "EVENTUAL").isEmpty());
}

} // namespace cardo
