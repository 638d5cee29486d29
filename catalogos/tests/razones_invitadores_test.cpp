#include "tablas/tests/tablas_test_support.h"

#include "appserver/core/sql_exec.h"
#include "catalogos/biometricos_invitadores.h"
#include "catalogos/invitadores.h"
#include "catalogos/razones_sociales.h"
#include "catalogos/widgets/dialogos_sello.h"
#include "catalogos/widgets/edita_razon_social.h"
#include "catalogos/widgets/pantallas_catalogos.h"
#include "foundation/data_set_error.h"
#include "foundation/field.h"
#include "foundation/sello_sat.h"
#include "foundation/tests/sello_sat_prueba.h"
#include "foundation/widgets/dialog_script.h"
#include "test_support/captura_skin.h"
#include "ui/core/modal_script.h"
#include "ui/core/vela_dlg_modal.h"
#include "ui/data/vela_db_key_lookup.h"
#include "ui/forms/barra_edicion.h"
#include "ui/search/busqueda.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace cardo {

// The system module's biometric operations as the inviters' write calls them, each call written
// down with what the server's row of that inviter holds at that moment.
class BiometricosInvitadoresGuion final : public BiometricosInvitadores
{
public:
    std::function<QString(int invitador)> filaEnServidor;
    std::vector<QString> llamadas;
    int propuesto = 0;
    bool acepta = true;

    int obtenIdBioMaximo() override
    {
        llamadas.push_back(QStringLiteral("propone %1").arg(propuesto));
        return propuesto;
    }
    bool actualizaIdBio(int, int id, const QString &grupo, int invitador) override
    {
        llamadas.push_back(QStringLiteral("registra %1 %2/%3 [%4]")
                               .arg(invitador)
                               .arg(id)
                               .arg(grupo, filaEnServidor(invitador)));
        return acepta;
    }
    void eliminaHuellas(int invitador) override
    {
        llamadas.push_back(QStringLiteral("huellas %1 [%2]").arg(invitador).arg(filaEnServidor(invitador)));
    }
};

class RazonesInvitadoresClienteTest : public TablasEndToEndTest
{
protected:
    void SetUp() override
    {
        // The server's day is the one the module checks seals against.
        clock.advance(QDateTime(QDate(2026, 12, 16), QTime(12, 0)).toMSecsSinceEpoch() - clock.now());
        TablasEndToEndTest::SetUp();
        instalaEdicionCatalogos(*catalogos);
        auto bio = std::make_unique<BiometricosInvitadoresGuion>();
        m_bio = bio.get();
        m_bio->filaEnServidor = [this](int invitador) {
            const QVariant id = sqlScalar(
                demo(), QStringLiteral("SELECT IV_ID_BIO FROM INVITA WHERE IV_CODIGO = ?"), {invitador});
            return id.isNull() ? QStringLiteral("sin fila") : QStringLiteral("fila id %1").arg(id.toInt());
        };
        fijaBiometricosInvitadores(*catalogos, std::move(bio));
        fijaHoyRazonesSociales(*catalogos, [] { return QDate(2026, 12, 16); });
    }
    void TearDown() override
    {
        liberaEdicionCatalogos();
        TablasEndToEndTest::TearDown();
    }

    QString enServidor(const QString &sql) { return sqlScalar(demo(), sql).toString(); }

    BiometricosInvitadoresGuion *m_bio = nullptr;
};

// The biometric steps of an inviter's write come after the server took his row, and only then: a
// number that another inviter holds touches nothing, and a deletion removes the registration and
// the fingerprints once it went through.
TEST_F(RazonesInvitadoresClienteTest, inviterBiometricStepsFollowTheAcceptedWrite)
{
    VelaLookupDataSet &iv = catalogos->cdsInvitadores();
    iv.conectar();
    ASSERT_EQ(iv.recordCount(), 4);
    const auto campo = [&](const char *n) -> Field & { return iv.field(QString::fromLatin1(n)); };
    const auto ubica = [&](int codigo) {
        ASSERT_TRUE(iv.locate(QStringLiteral("IV_CODIGO"), OleVariant(codigo)));
    };
    const struct
    {
        const char *paso;
        std::function<void()> cambia;
        int propuesto;
        bool acepta;
        std::vector<QString> llamadas;
        const char *error; // the message the send raises, or nullptr
        int cuadros;       // error boxes shown (refused rows)
    } pasos[] = {
        {"un invitador nuevo sin identificador",
         [&] {
             iv.append();
             EXPECT_EQ(campo("IV_CODIGO").asInteger(), 5);
             EXPECT_EQ(campo("IV_ACTIVO").asString(), QStringLiteral("S"));
             campo("IV_NOMBRE").setAsString(QString::fromUtf8("Martha Elena Ríos Vega"));
         },
         0,
         true,
         {QStringLiteral("registra 5 0/ [fila id 0]"), QStringLiteral("huellas 5 [fila id 0]")},
         nullptr,
         0},
        {"uno nuevo con identificador toma el que propone el servidor",
         [&] {
             iv.append();
             campo("IV_NOMBRE").setAsString(QString::fromUtf8("Óscar Ibarra"));
             campo("IV_ID_BIO").setAsInteger(99);
             campo("IV_ID_GPO").setAsString(QStringLiteral("COM"));
         },
         7,
         true,
         {QStringLiteral("propone 7"), QStringLiteral("registra 6 7/COM [fila id 7]"),
          QStringLiteral("huellas 6 [fila id 7]")},
         nullptr,
         0},
        {"un número que ya tiene otro invitador no toca nada",
         [&] {
             iv.append();
             campo("IV_CODIGO").setAsInteger(2);
             campo("IV_NOMBRE").setAsString(QStringLiteral("Duplicado"));
             campo("IV_ID_BIO").setAsInteger(99);
             campo("IV_ID_GPO").setAsString(QStringLiteral("COM"));
         },
         8,
         true,
         {QStringLiteral("propone 8")},
         nullptr,
         1},
        {"solo el grupo cambia",
         [&] {
             iv.cancelUpdates();
             ubica(6);
             iv.edit();
             campo("IV_ID_GPO").setAsString(QStringLiteral("CAF"));
         },
         0,
         true,
         {QStringLiteral("registra 6 7/CAF [fila id 7]")},
         nullptr,
         0},
        {"un identificador que otro registró entretanto",
         [&] {
             ubica(1);
             iv.edit();
             campo("IV_ID_BIO").setAsInteger(50);
             campo("IV_ID_GPO").setAsString(QStringLiteral("COM"));
         },
         9,
         false,
         {QStringLiteral("propone 9"), QStringLiteral("registra 1 9/COM [fila id 9]")},
         kInvitadoresIdRepetido,
         0},
        {"sin identificador ni grupo se quita el registro",
         [&] {
             ubica(6);
             iv.edit();
             campo("IV_ID_BIO").setAsInteger(0);
             campo("IV_ID_GPO").setAsString(QString());
         },
         0,
         true,
         {QStringLiteral("registra 6 0/ [fila id 0]"), QStringLiteral("huellas 6 [fila id 0]")},
         nullptr,
         0},
    };
    for (const auto &p : pasos) {
        SCOPED_TRACE(p.paso);
        m_bio->llamadas.clear();
        m_bio->propuesto = p.propuesto;
        m_bio->acepta = p.acepta;
        DialogScript script;
        for (int i = 0; i < p.cuadros; ++i) {
            script.answer(mrOk);
        }
        p.cambia();
        QString error;
        try {
            iv.enviar();
        } catch (const Error &e) {
            error = e.message();
        }
        EXPECT_EQ(error, p.error ? QString::fromUtf8(p.error) : QString());
        EXPECT_EQ(m_bio->llamadas, p.llamadas);
        EXPECT_EQ(qsizetype(script.shown().size()), qsizetype(p.cuadros));
    }
    EXPECT_EQ(enServidor(QStringLiteral("SELECT IV_NOMBRE FROM INVITA WHERE IV_CODIGO = 2")),
              QString::fromUtf8("José Hernández Ruiz"));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT IV_ID_BIO FROM INVITA WHERE IV_CODIGO = 1")),
              QStringLiteral("0"));

    // A deletion: the registration and the fingerprints go after the row did.
    m_bio->llamadas.clear();
    ubica(3);
    iv.deleteRecord();
    EXPECT_EQ(m_bio->llamadas, (std::vector<QString>{QStringLiteral("registra 3 0/ [sin fila]"),
                                                     QStringLiteral("huellas 3 [sin fila]")}));
    // A deletion that the server refuses (someone changed the row meanwhile) keeps them.
    sqlExec(demo(), QStringLiteral("UPDATE INVITA SET IV_NOMBRE = 'Otro' WHERE IV_CODIGO = 4"));
    m_bio->llamadas.clear();
    {
        DialogScript script;
        script.answer(mrOk);
        ubica(4);
        iv.deleteRecord();
        EXPECT_EQ(script.shown().size(), 1u);
    }
    EXPECT_TRUE(m_bio->llamadas.empty());
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM INVITA WHERE IV_CODIGO = 4")),
              QStringLiteral("1"));
}

// An identifier without a terminal group is refused before anything is sent.
TEST_F(RazonesInvitadoresClienteTest, anIdentifierNeedsItsTerminalGroup)
{
    VelaLookupDataSet &iv = catalogos->cdsInvitadores();
    iv.conectar();
    iv.append();
    iv.field(QStringLiteral("IV_NOMBRE")).setAsString(QStringLiteral("Sin grupo"));
    iv.field(QStringLiteral("IV_ID_BIO")).setAsInteger(12);
    EXPECT_THROW(
        {
            try {
                iv.post();
            } catch (const DataSetError &e) {
                EXPECT_EQ(e.message(), QString::fromUtf8(kInvitadoresGrupoRequerido));
                throw;
            }
        },
        DataSetError);
    EXPECT_EQ(iv.state(), DataSetState::Insert);
    EXPECT_TRUE(m_bio->llamadas.empty());
}

// The legal entities against the stand-in: the read leaves the stored key out, a change of other
// fields keeps it, a new seal goes encrypted, and a deletion and a duplicate code reach the server.
TEST_F(RazonesInvitadoresClienteTest, legalEntitiesKeepTheirKeyEncryptedAndOnTheServer)
{
    VelaLookupDataSet &rs = catalogos->cdsRSocial();
    rs.conectar();
    const auto filas = [&] {
        QStringList f;
        for (rs.first(); !rs.eof(); rs.next()) {
            f << rs.field(QStringLiteral("RS_CODIGO")).asString() + u'/' +
                     rs.field(QStringLiteral("RS_LLAVE")).asString() + u'/' +
                     rs.field(QStringLiteral("RS_KEY_PR")).asString();
        }
        return f;
    };
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("BAJIO/S/"), QStringLiteral("NORTE/N/")}));
    const QString llaveDemo =
        enServidor(QStringLiteral("SELECT RS_KEY_PR FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'"));
    ASSERT_TRUE(llaveDemo.startsWith(QStringLiteral("-----BEGIN ENCRYPTED PRIVATE KEY-----")));

    // Modify: the seal stays on with the key the server keeps.
    ASSERT_TRUE(rs.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
    rs.edit();
    rs.field(QStringLiteral("RS_NOMBRE"))
        .setAsString(QString::fromUtf8("Comercializadora del Bajío, S.A. de C.V."));
    rs.enviar();
    EXPECT_EQ(rs.changeCount(), 0);
    EXPECT_EQ(enServidor(QStringLiteral("SELECT RS_NOMBRE FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'")),
              QString::fromUtf8("Comercializadora del Bajío, S.A. de C.V."));
    EXPECT_EQ(enServidor(QStringLiteral("SELECT RS_KEY_PR FROM RSOCIAL WHERE RS_CODIGO = 'BAJIO'")),
              llaveDemo);

    // Add with a freshly loaded seal: the server keeps it encrypted, the next read leaves it out.
    const SelloPrueba par = generaSelloPrueba();
    const CargaSelloSat carga = SatSealLoader::crea()->carga(par.llave, OpcionesSelloPrueba().password,
                                                             par.certificado, QDate(2026, 12, 16));
    ASSERT_TRUE(carga.sello.has_value());
    rs.append();
    rs.field(QStringLiteral("RS_CODIGO")).setAsString(QStringLiteral("SUR"));
    rs.field(QStringLiteral("RS_NOMBRE")).setAsString(QString::fromUtf8("Distribuidora Peñasco del Sur"));
    rs.field(QStringLiteral("RS_SELLO")).setAsString(QStringLiteral("S"));
    razones_sociales::aplicaSello(rs, *carga.sello);
    rs.enviar();
    EXPECT_EQ(rs.changeCount(), 0);
    const QString guardada =
        enServidor(QStringLiteral("SELECT RS_KEY_PR FROM RSOCIAL WHERE RS_CODIGO = 'SUR'"));
    EXPECT_EQ(guardada, carga.sello->llavePrivadaCifradaPem);
    EXPECT_EQ(
        enServidor(QStringLiteral("SELECT COUNT(*) FROM RSOCIAL WHERE RS_KEY_PR LIKE '%BEGIN PRIVATE KEY%'")),
        QStringLiteral("0"));

    // Delete: it reaches the server at once.
    ASSERT_TRUE(rs.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("NORTE"))));
    rs.deleteRecord();
    EXPECT_EQ(enServidor(QStringLiteral("SELECT COUNT(*) FROM RSOCIAL WHERE RS_CODIGO = 'NORTE'")),
              QStringLiteral("0"));

    // A duplicate code comes back on its row, which stays to be corrected.
    {
        DialogScript script;
        script.answer(mrOk);
        rs.append();
        rs.field(QStringLiteral("RS_CODIGO")).setAsString(QStringLiteral("SUR"));
        rs.field(QStringLiteral("RS_NOMBRE")).setAsString(QStringLiteral("Otra"));
        rs.enviar();
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_GT(rs.changeCount(), 0);
    }
    rs.cancelUpdates();
    rs.refrescar();
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("BAJIO/S/"), QStringLiteral("SUR/S/")}));
}

// The checks before a legal entity is posted.
TEST_F(RazonesInvitadoresClienteTest, legalEntityChecksBeforePost)
{
    VelaLookupDataSet &rs = catalogos->cdsRSocial();
    rs.conectar();
    const SelloPrueba par = generaSelloPrueba();
    const SelloSat sello =
        *SatSealLoader::crea()
             ->carga(par.llave, OpcionesSelloPrueba().password, par.certificado, QDate(2026, 12, 16))
             .sello;
    const struct
    {
        const char *caso;
        const char *codigo;
        double subsidio;
        const char *selloActivo;
        bool cargado;
        QDate hoy;
        const char *error; // nullptr: posted
    } casos[] = {
        {"subsidio 1", "A1", 1.0, "N", false, QDate(2026, 12, 16), nullptr},
        {"subsidio 1.01", "A2", 1.01, "N", false, QDate(2026, 12, 16),
         razones_sociales::kSubsidioFueraDeRango},
        {"subsidio -0.01", "A3", -0.01, "N", false, QDate(2026, 12, 16),
         razones_sociales::kSubsidioFueraDeRango},
        {"código vacío", " ", 0.5, "N", false, QDate(2026, 12, 16), "El Código No Puede Quedar Vacío"},
        {"sello sin cargar", "A4", 0.5, "S", false, QDate(2026, 12, 16),
         razones_sociales::kArchivosNoValidados},
        {"sello vencido", "A5", 0.5, "S", true, QDate(2030, 1, 1), kSelloNoVigente},
        {"sello vigente", "A6", 0.5, "S", true, QDate(2029, 12, 31), nullptr},
        {"sello apagado limpia", "A7", 0.5, "N", true, QDate(2026, 12, 16), nullptr},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        fijaHoyRazonesSociales(*catalogos, [hoy = c.hoy] { return hoy; });
        rs.append();
        rs.field(QStringLiteral("RS_CODIGO")).setAsString(QString::fromLatin1(c.codigo));
        rs.field(QStringLiteral("RS_NOMBRE")).setAsString(QStringLiteral("Prueba"));
        rs.field(QStringLiteral("RS_SUBSID")).setAsFloat(c.subsidio);
        rs.field(QStringLiteral("RS_SELLO")).setAsString(QString::fromLatin1(c.selloActivo));
        if (c.cargado) {
            razones_sociales::aplicaSello(rs, sello);
        }
        QString error;
        try {
            rs.post();
        } catch (const DataSetError &e) {
            error = e.message();
        }
        EXPECT_EQ(error, c.error ? QString::fromUtf8(c.error) : QString());
        if (c.error) {
            EXPECT_EQ(rs.state(), DataSetState::Insert);
            EXPECT_EQ(rs.field(QStringLiteral("RS_CODIGO")).asString(), QString::fromLatin1(c.codigo));
            rs.cancel();
        } else if (QLatin1String(c.selloActivo) == QLatin1String("N")) {
            EXPECT_EQ(rs.field(QStringLiteral("RS_KEY_PR")).asString(), QStringLiteral(" "));
            EXPECT_EQ(rs.field(QStringLiteral("RS_SERIAL")).asString(), QString());
            EXPECT_TRUE(rs.field(QStringLiteral("RS_VAL_FIN")).asDateTime().isEmpty());
        }
    }
    rs.cancelUpdates();
}

// Loading the seal's files in the dialog: only a load that holds whole fills the row; every failure
// says which file and why, and a cancelled password says only that it is needed.
TEST_F(RazonesInvitadoresClienteTest, sealLoadInTheDialog)
{
    QTemporaryDir carpetaSello;
    ASSERT_TRUE(carpetaSello.isValid());
    const auto escribe = [&](const char *nombre, const QByteArray &bytes) {
        QFile f(carpetaSello.filePath(QString::fromLatin1(nombre)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const SelloPrueba par = generaSelloPrueba();
    OpcionesSelloPrueba otras;
    otras.emitidoA = QStringLiteral("Otra Razón");
    const SelloPrueba otro = generaSelloPrueba(otras);
    const QString llave = escribe("sello.key", par.llave);
    const QString cert = escribe("sello.cer", par.certificado);
    const QString llaveOtra = escribe("otra.key", otro.llave);
    const QString certRoto = escribe("roto.cer", par.certificado.left(par.certificado.size() / 2));
    const QString password = OpcionesSelloPrueba().password;

    VelaLookupDataSet &rs = catalogos->cdsRSocial();
    rs.conectar();
    // The module opens this dialog for its legal entities.
    {
        ModalScript abre;
        abre.answer([](QDialog &form) {
            EXPECT_NE(qobject_cast<EditaRazonSocial *>(&form), nullptr);
            testing::capturaSiSePide(&form, QStringLiteral("catalogos_razon_social"));
            form.reject();
        });
        rs.modificar();
        EXPECT_EQ(abre.pendingAnswers(), 0);
    }
    auto *dlg = qobject_cast<EditaRazonSocial *>(edicionCatalogo(QStringLiteral("cdsRSocial")));
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(rs.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("NORTE"))));
    dlg->show();
    rs.edit();
    rs.field(QStringLiteral("RS_SELLO")).setAsString(QStringLiteral("S"));

    const struct
    {
        const char *caso;
        QString llave;
        QString cert;
        const char *password; // nullptr: Cancel
        QDate hoy;
        const char *titulo;  // of the error dialog; nullptr: none
        const char *detalle; // its detail, when it is ours
        const char *cuadro;  // the message box shown, or nullptr
        bool cargado;
    } casos[] = {
        {"sin rutas", llave, QString(), "x", QDate(2026, 12, 16), nullptr, nullptr,
         "No están indicadas las dos rutas de los archivos.\r\nSe requieren los dos archivos para poder "
         "generar "
         "el Sello Digital en la Declaración",
         false},
        {"Cancelar en la contraseña", llave, cert, nullptr, QDate(2026, 12, 16), nullptr, nullptr,
         "Es necesario proporcionar la clave de la llave privada expedida por el SAT, para poder continuar",
         false},
        {"contraseña equivocada", llave, cert, "otra", QDate(2026, 12, 16),
         "Error al cargar archivo de llave privada (*.key)", nullptr, nullptr, false},
        {"llave de otro certificado", llaveOtra, cert, "contraseña-de-prueba", QDate(2026, 12, 16),
         "Error al cargar archivo del certificado (*.cer)", kSelloLlaveAjena, nullptr, false},
        {"certificado vencido", llave, cert, "contraseña-de-prueba", QDate(2030, 1, 1),
         "Error al cargar archivo del certificado (*.cer)", kSelloNoVigente, nullptr, false},
        {"certificado dañado", llave, certRoto, "contraseña-de-prueba", QDate(2026, 12, 16),
         "Error al cargar archivo del certificado (*.cer)", nullptr, nullptr, false},
        {"par bueno", llave, cert, "contraseña-de-prueba", QDate(2026, 12, 16), nullptr, nullptr, nullptr,
         true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        fijaHoyRazonesSociales(*catalogos, [hoy = c.hoy] { return hoy; });
        dlg->findChild<QLineEdit *>(QStringLiteral("ArchivoLlavePrivada"))->setText(c.llave);
        dlg->findChild<QLineEdit *>(QStringLiteral("ArchivoCertificado"))->setText(c.cert);
        ModalScript modales;
        DialogScript cuadros;
        QString titulo;
        QString detalle;
        const bool pidePassword = !c.llave.isEmpty() && !c.cert.isEmpty();
        if (pidePassword) {
            modales.answer([&c](QDialog &form) {
                auto &d = static_cast<VelaDlgModal &>(form);
                if (c.password == nullptr) {
                    d.cancelar()->click();
                    return;
                }
                form.findChild<QLineEdit *>(QStringLiteral("ePassWord"))
                    ->setText(QString::fromUtf8(c.password));
                testing::capturaSiSePide(&form, QStringLiteral("catalogos_password_sat"));
                d.ok()->click();
            });
        }
        if (c.titulo != nullptr) {
            modales.answer([&](QDialog &form) {
                titulo = form.windowTitle();
                detalle = form.findChild<QPlainTextEdit *>(QStringLiteral("memErrorDetalle"))->toPlainText();
                form.findChild<QPushButton *>(QStringLiteral("btnVerDetalle"))->click();
                testing::capturaSiSePide(&form, QStringLiteral("catalogos_error_archivos_sello"));
                static_cast<VelaDlgModal &>(form).ok()->click();
            });
        }
        if (c.cuadro != nullptr) {
            cuadros.answer(mrOk);
        }
        dlg->cargaArchivos();
        EXPECT_EQ(modales.pendingAnswers(), 0);
        EXPECT_EQ(titulo, c.titulo ? QString::fromUtf8(c.titulo) : QString());
        if (c.detalle != nullptr) {
            EXPECT_EQ(detalle, QString::fromUtf8(c.detalle));
        }
        EXPECT_FALSE(detalle.contains(password));
        ASSERT_EQ(cuadros.shown().size(), c.cuadro ? 1u : 0u);
        if (c.cuadro != nullptr) {
            EXPECT_EQ(cuadros.shown()[0].mensaje, QString::fromUtf8(c.cuadro));
        }
        EXPECT_EQ(!rs.field(QStringLiteral("RS_SERIAL")).asString().isEmpty(), c.cargado);
        EXPECT_EQ(!rs.field(QStringLiteral("RS_KEY_PU")).asString().trimmed().isEmpty(), c.cargado);
        if (c.cargado) {
            EXPECT_TRUE(
                dlg->findChild<QPlainTextEdit *>(QStringLiteral("Certificado"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("Serie: 30303031\nEmitido a: Comercializadora Peñasco")));
            dlg->paginas()->setCurrentIndex(2);
            testing::capturaSiSePide(dlg, QStringLiteral("catalogos_razon_social_sello"));
        }
    }
    // The password dialog keeps nothing of what was typed.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("PreguntaPassWordSAT")) {
            EXPECT_TRUE(w->findChild<QLineEdit *>(QStringLiteral("ePassWord"))->text().isEmpty());
        }
    }
    rs.cancel();
    rs.cancelUpdates();
    dlg->hide();
}

// Each of the two data sets and the legal entity's dialog answer their own rights entry.
// The state is a key of the states' table, shown with its name and checked on exit; the dialog's
// search by code moves the legal entities to the row picked.
TEST_F(RazonesInvitadoresClienteTest, theStateIsAStateKeyAndTheDialogSearchesByCode)
{
    VelaLookupDataSet *estados = dm->lookup(QStringLiteral("cdsEstado"));
    ASSERT_NE(estados, nullptr);
    fijaEstadosRazonesSociales(*catalogos, estados);
    VelaLookupDataSet &rs = catalogos->cdsRSocial();
    rs.conectar();
    ASSERT_TRUE(rs.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
    {
        ModalScript abre;
        abre.answer([](QDialog &form) { form.reject(); });
        rs.modificar();
    }
    auto *dlg = qobject_cast<EditaRazonSocial *>(edicionCatalogo(QStringLiteral("cdsRSocial")));
    ASSERT_NE(dlg, nullptr);
    dlg->show();
    auto *entidad = qobject_cast<VelaDBKeyLookup *>(dlg->control(QStringLiteral("RS_ENTIDAD")));
    ASSERT_NE(entidad, nullptr);
    EXPECT_EQ(entidad->lookupDataset(), estados);
    EXPECT_EQ(entidad->llave(), QStringLiteral("GTO"));
    EXPECT_EQ(entidad->descripcion(), QStringLiteral("Guanajuato"));
    testing::capturaSiSePide(dlg, QStringLiteral("catalogos_razon_social_estado"));

    const struct
    {
        const char *tecleado;
        const char *queda; // RS_ENTIDAD after leaving the control
        const char *nombre;
    } casos[] = {
        {"NL", "NL", "Nuevo León"},
        {"XX", "NL", nullptr}, // not a state: refused, the field keeps the last good one
        {"cmx", "CMX", "Ciudad de México"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tecleado);
        tablasEscribe(entidad->editLlave(), QString::fromLatin1(c.tecleado));
        dlg->control(QStringLiteral("RS_CODPOST"))->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(rs.field(QStringLiteral("RS_ENTIDAD")).asString(), QString::fromLatin1(c.queda));
        if (c.nombre != nullptr) {
            EXPECT_EQ(entidad->descripcion(), QString::fromUtf8(c.nombre));
        }
    }
    rs.cancel();

    // The search by code runs on a copy of the legal entities and moves them to the row picked.
    ASSERT_TRUE(rs.locate(QStringLiteral("RS_CODIGO"), OleVariant(QStringLiteral("BAJIO"))));
    {
        ModalScript busca;
        busca.answer([&](QDialog &form) {
            auto *b = qobject_cast<Busqueda *>(&form);
            ASSERT_NE(b, nullptr) << form.metaObject()->className();
            EXPECT_NE(b->dataset(), &rs);
            ASSERT_TRUE(b->dataset()->locate(QStringLiteral("RS_CODIGO"), QVariant(QStringLiteral("NORTE"))));
            b->ok()->click();
        });
        dlg->barra()->buscar()->trigger();
        EXPECT_EQ(busca.pendingAnswers(), 0);
    }
    EXPECT_EQ(rs.field(QStringLiteral("RS_CODIGO")).asString(), QStringLiteral("NORTE"));
    EXPECT_EQ(entidad->descripcion(), QString::fromUtf8("Nuevo León"));
    dlg->hide();
}

TEST(RazonesInvitadoresDerechos, eachDataSetAsksItsEntry)
{
    std::vector<std::pair<int, int>> preguntas;
    ContextoCatalogos contexto;
    contexto.tieneDerecho = [&preguntas](int indice, int bit) {
        preguntas.emplace_back(indice, bit);
        return indice == 566;
    };
    DmCatalogos dm(std::move(contexto));
    const struct
    {
        VelaLookupDataSet *ds;
        int derecho;
        bool tiene;
    } casos[] = {{&dm.cdsRSocial(), 566, true}, {&dm.cdsInvitadores(), 246, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.derecho);
        preguntas.clear();
        EXPECT_EQ(c.ds->getRights(8), c.tiene);
        EXPECT_EQ(preguntas, (std::vector<std::pair<int, int>>{{c.derecho, 8}}));
    }
    EditaRazonSocial dialogo(dm);
    EXPECT_EQ(dialogo.indexDerechos(), 566);
}

} // namespace cardo
