/*
 * Runs the fingerprint enrolment dialog without a device or real waiting: a simulated reader plays
 * scripted readings and error codes, and timers fire when a test tells them to. abre builds the
 * dialog and fires its start timer, which moves the server's templates into the reader. A click on
 * enrolar then begins an attempt that cuadros advances frame by frame. Readings have to be
 * scripted before the frames that consume them. Outcomes are checked in the dialog's message, in
 * the server's HUELLAGTI table, in the exchange folder and in the list of calls the reader
 * received.
 */
#include "sistema/widgets/enrolamiento.h"

#include "appserver/core/sql_exec.h"
#include "foundation/plantilla_huella.h"
#include "foundation/widgets/dialog_script.h"
#include "foundation/widgets/msg_dlg_types.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "sistema/lector_huellas.h"
#include "sistema/tests/dm_sistema_prueba.h"
#include "sistema/tests/simulador_lector_control.h"
#include "test_support/captura_skin.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace cardo {

// A timer that fires only when the test says so.
class EnrolamientoTemporizador final : public TemporizadorEnrolamiento
{
public:
    // Records the interval and starts no clock, so tests can compare it with the dialog's
    // constants.
    void inicia(int milisegundos) override
    {
        ms = milisegundos;
        m_activo = true;
    }
    void detiene() override { m_activo = false; }
    bool activo() const override { return m_activo; }
    // Firing a stopped timer fails the test. The flag is cleared before the callback because the
    // callback may start the timer again; clearing it afterwards would undo that restart.
    void vence()
    {
        ASSERT_TRUE(m_activo);
        m_activo = false;
        alVencer();
    }
    // Stays at -1 until the dialog first starts the timer.
    int ms = -1;

private:
    bool m_activo = false;
};

// The enrolment of the demo's employee 3 (biometric number 31, fingers 1, 2 and 4 on the server) and
// of employee 5 (number 32, all ten fingers) against the simulated reader, on a private folder.
class EnrolamientoTest : public DmSistemaAdministradorTest
{
protected:
    void SetUp() override
    {
        DmSistemaAdministradorTest::SetUp();
        ASSERT_TRUE(carpeta.isValid());
        dm->setCarpetaHuellas(carpeta.path());
        dm->setComputadora([] { return QStringLiteral("PC-ENROLA"); });
        // The session works in the company once a call names it, as it does when a company opens.
        OleVariant campos;
        APIClienteSistema::getSingleton().getGruposAdic(appserverTestEmpresa(QStringLiteral("DEMO"), 1, 1),
                                                        campos);
        // Empties both tables, so the counts below depend on nothing but the rows inserted here.
        sqlExec(demo(), QStringLiteral("DELETE FROM HUELLAGTI"));
        sqlExec(demo(), QStringLiteral("DELETE FROM EMP_BIO"));
        sqlExec(demo(),
                QStringLiteral("INSERT INTO EMP_BIO (CB_CODIGO, IV_CODIGO, ID_NUMERO, GP_CODIGO) VALUES "
                               "(3, 0, 31, 'COM'), (5, 0, 32, 'COM')"));
        // The templates are plain text naming their origin, number and finger, such as "servidor
        // 31/2", so their content tells them from those captured in a test.
        for (const int dedo : {1, 2, 4}) {
            dm->insertaHuella(3, dedo, QStringLiteral("servidor 31/%1").arg(dedo).toLatin1(), 0);
        }
        for (int dedo = 1; dedo <= 10; ++dedo) {
            dm->insertaHuella(5, dedo, QStringLiteral("servidor 32/%1").arg(dedo).toLatin1(), 0);
        }
        QString motivo;
        // A second way into the simulated reader, for asking what it holds without going through
        // the dialog. revisaDedo gives 0 for a finger that is there and a negative number for one
        // that is not.
        revisor = BibliotecaLector::carga(SimuladorLectorControl::ruta(), &motivo);
        ASSERT_NE(revisor, nullptr) << motivo.toStdString();
    }

    void TearDown() override
    {
        dialogo.reset();
        DmSistemaAdministradorTest::TearDown();
    }

    // The dialog of the person, shown and started, with the reader loaded when conLector.
    void abre(int idBio, int empleado, int invitador, bool conLector = true)
    {
        dm->setIdBiometrico(idBio);
        dm->setAbreEdicion([](const QString &) {});
        dm->abreEnrolamiento(idBio, empleado, invitador);
        Enrolamiento::Servicios s;
        // With conLector false it plays a missing library: null is returned and the reason goes
        // out through motivo, which the dialog adds to its message.
        s.lector = [conLector](QString *motivo) -> std::unique_ptr<LectorBiometrico> {
            if (!conLector) {
                *motivo = QStringLiteral("No existe la biblioteca del lector «/opt/lector/no_hay.so».");
                return nullptr;
            }
            return BibliotecaLector::carga(SimuladorLectorControl::ruta(), motivo);
        };
        // The dialog owns the timer. The pointer kept here is borrowed and lasts as long as that
        // dialog.
        s.temporizador = [this] {
            auto t = std::make_unique<EnrolamientoTemporizador>();
            temporizadores.push_back(t.get());
            return t;
        };
        // Emptied first, so positions 0 to 2 refer to the new dialog's timers. The new dialog is
        // fully built before the assignment destroys the former one.
        temporizadores.clear();
        dialogo = std::make_unique<Enrolamiento>(*dm, std::move(s));
        dialogo->show();
        EXPECT_EQ(inicio().ms, Enrolamiento::kMsInicio);
        inicio().vence();
    }
    // These three accessors rely on the order in which the dialog asks for its timers: start,
    // sensor frame, time limit for a finger. Changing that order in the dialog means changing the
    // positions here.
    EnrolamientoTemporizador &inicio() { return *temporizadores.at(0); }
    EnrolamientoTemporizador &cuadro() { return *temporizadores.at(1); }
    EnrolamientoTemporizador &tiempo() { return *temporizadores.at(2); }

    // The frames of the sensor until the attempt waits for nothing more or the frames ran out.
    void cuadros(int maximo = 100)
    {
        for (int i = 0; i < maximo && cuadro().activo(); ++i) {
            cuadro().vence();
        }
    }
    QString mensaje() const { return dialogo->mensaje()->text(); }
    // Counts the stored fingers, indices up to 10; rows with a higher index are left out.
    int enServidor(int empleado)
    {
        return sqlScalar(
                   demo(),
                   QStringLiteral("SELECT COUNT(*) FROM HUELLAGTI WHERE CB_CODIGO = ? AND HU_INDICE <= 10"),
                   {empleado})
            .toInt();
    }
    QStringList archivos() const
    {
        return QDir(carpeta.filePath(QStringLiteral("huellas"))).entryList(QDir::Files);
    }
    // True when the dialog is idle: an attempt in progress disables the enrol and OK buttons.
    bool botonesLibres() const
    {
        return dialogo->enrolar()->isEnabled() && dialogo->recargar()->isEnabled() &&
               dialogo->ok()->isEnabled();
    }

    // Declared first, so it is destroyed after the libraries and the dialog that use it.
    SimuladorLectorControl sim;
    QTemporaryDir carpeta;
    std::unique_ptr<BibliotecaLector> revisor;
    std::vector<EnrolamientoTemporizador *> temporizadores;
    std::unique_ptr<Enrolamiento> dialogo;
};

// The server's fingers 1, 2 and 4 go into the reader, so three captures take finger 3 and store
// its template on the server as text without padding; the next attempt takes finger 5. No
// exchange file is left.
TEST_F(EnrolamientoTest, freeFingersFollowTheServerAndThreeCapturesStoreOneTemplate)
{
    abre(31, 3, 0);
    EXPECT_EQ(mensaje(),
              QStringLiteral("Inicializando dispositivo biométrico\nEspere un momento...\nTerminado, "
                             "presione el botón de enrolar."));
    EXPECT_FALSE(dialogo->progreso()->isVisible());
    for (const int dedo : {1, 2, 4}) {
        EXPECT_EQ(revisor->revisaDedo(31, dedo), 0) << dedo;
    }
    EXPECT_LT(revisor->revisaDedo(31, 3), 0);
    EXPECT_LT(revisor->revisaDedo(32, 1), 0) << "another person's fingers stay on the server";
    EXPECT_TRUE(botonesLibres());
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("temp.tem")});
    testing::capturaSiSePide(dialogo.get(), QStringLiteral("enrolamiento_listo"));

    // A rising finger is taken once it stops rising by 2 (31 after 30) or passes 45 (50).
    sim.guion("-1 30 31 31 -1 50 -1 -1 12 13 -1");
    dialogo->enrolar()->click();
    EXPECT_TRUE(dialogo->enrolando());
    EXPECT_FALSE(dialogo->enrolar()->isEnabled());
    EXPECT_FALSE(dialogo->ok()->isEnabled());
    EXPECT_EQ(mensaje(), QStringLiteral("Coloque su dedo por 1a vez!"));
    EXPECT_EQ(tiempo().ms, Enrolamiento::kMsTiempoDedo);
    EXPECT_TRUE(tiempo().activo());
    // The first three readings are -1 for no finger, then 30 and 31. The last rise is 1, less than
    // 2, so the third frame takes 31. The next 31 is the finger still resting on the sensor, and
    // the -1 after it is its removal.
    cuadro().vence();
    cuadro().vence();
    cuadro().vence();
    EXPECT_EQ(mensaje(), QStringLiteral("Retire el dedo del lector."));
    EXPECT_FALSE(tiempo().activo()) << "the removal of the finger is not timed";
    testing::capturaSiSePide(dialogo.get(), QStringLiteral("enrolamiento_retire"));
    cuadros();
    EXPECT_EQ(mensaje(), QStringLiteral("Huella enrolada con éxito."));
    EXPECT_FALSE(dialogo->enrolando());
    EXPECT_TRUE(botonesLibres());
    EXPECT_EQ(dialogo->dedoActual(), 4);
    // The three fingers the server already had plus the new one.
    EXPECT_EQ(enServidor(3), 4);
    const QByteArray guardada =
        sqlScalar(demo(),
                  QStringLiteral("SELECT HU_HUELLA FROM HUELLAGTI WHERE CB_CODIGO = 3 AND HU_INDICE = 3"), {})
            .toByteArray();
    // The text lists the three readings that were taken: 31, then 50, which is over 45, and 13
    // after 12.
    EXPECT_EQ(guardada, QByteArrayLiteral("plantilla 31/3 de 31,50,13"));
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("temp.tem")});

    // A reading of 0 counts as a finger, as the stored "1,0,1" shows; it is not taken for an empty
    // sensor.
    sim.guion("1 -1 0 -1 1 -1");
    dialogo->enrolar()->click();
    cuadros();
    EXPECT_EQ(mensaje(), QStringLiteral("Huella enrolada con éxito."));
    EXPECT_EQ(
        sqlScalar(demo(),
                  QStringLiteral("SELECT HU_HUELLA FROM HUELLAGTI WHERE CB_CODIGO = 3 AND HU_INDICE = 5"), {})
            .toByteArray(),
        QByteArrayLiteral("plantilla 31/5 de 1,0,1"));
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("temp.tem")});

    // OK has to release the reader, so closing it is the last call on the list.
    dialogo->ok()->click();
    EXPECT_TRUE(sim.llamadas().endsWith(QStringLiteral("cierra"))) << sim.llamadas().toStdString();
}

// No finger within the time for the second capture ends the attempt with nothing sent; a finger
// placed afterwards changes nothing.
TEST_F(EnrolamientoTest, aTimeOutEndsTheAttemptAndNothingIsSent)
{
    abre(31, 3, 0);
    // Holds one capture and its removal. Three frames bring the dialog to the second request; the
    // five after that find nothing, and the attempt goes on waiting with its time limit running.
    sim.guion("1 -1");
    dialogo->enrolar()->click();
    cuadros(3);
    EXPECT_EQ(mensaje(), QStringLiteral("Coloque su dedo por 2a vez!"));
    cuadros(5);
    ASSERT_TRUE(tiempo().activo());
    tiempo().vence();
    EXPECT_EQ(mensaje(), QStringLiteral("Tiempo ha expirado.\nPresione nuevamente el botón de enrolar."));
    EXPECT_FALSE(dialogo->enrolando());
    EXPECT_FALSE(cuadro().activo());
    EXPECT_TRUE(botonesLibres());
    testing::capturaSiSePide(dialogo.get(), QStringLiteral("enrolamiento_tiempo"));
    // The frame timer is already stopped, so cuadros returns without reading any of these.
    sim.guion("30 -1 30 -1");
    cuadros();
    EXPECT_EQ(enServidor(3), 3);
    // The three captures were never completed, so the library was not asked to combine them, and
    // the server keeps its three templates.
    EXPECT_FALSE(sim.llamadas().contains(QStringLiteral("termina")));
    EXPECT_EQ(archivos(), QStringList{QStringLiteral("temp.tem")});
}

// Ten fingers: the maximum is told and no capture starts. A failing library call ends the
// attempt with its text.
TEST_F(EnrolamientoTest, tenFingersOrALibraryErrorEndTheAttempt)
{
    abre(32, 5, 0);
    dialogo->enrolar()->click();
    EXPECT_EQ(mensaje(), QStringLiteral("Ya se enroló la cantidad máxima de huellas [10]."));
    EXPECT_FALSE(sim.llamadas().contains(QStringLiteral("inicia")));
    EXPECT_FALSE(dialogo->enrolando());
    EXPECT_EQ(enServidor(5), 10);

    // Replaces the dialog with one for employee 3, who still has free fingers, so that an attempt
    // can get as far as each failure.
    abre(31, 3, 0);
    // The function made to fail, its code and the message expected. The last row uses a code that
    // has no text of its own there, so the message falls back to a general one carrying the
    // number.
    const struct
    {
        const char *funcion;
        int codigo;
        const char *texto;
    } fallas[] = {
        {"inicia", -100, "No hay dispositivo biométrico!"},
        {"captura", -7, "Error de sensor de dispositivo!"},
        {"termina", -9, "No puede analizar las tres capturas, intente de nuevo!"},
        {"guarda", -108, "No puede crear huella!"},
        {"captura_n", -5, "Error desconocido! (Numero =-5)"},
    };
    for (const auto &f : fallas) {
        SCOPED_TRACE(f.funcion);
        // A complete set of three captures, so the attempt can reach the functions that run after
        // the last of them.
        sim.guion("1 -1 1 -1 1 -1");
        sim.falla(f.funcion, f.codigo);
        dialogo->enrolar()->click();
        cuadros();
        EXPECT_EQ(mensaje(), QString::fromUtf8(f.texto));
        EXPECT_TRUE(botonesLibres());
        EXPECT_EQ(enServidor(3), 3);
        EXPECT_EQ(archivos(), QStringList{QStringLiteral("temp.tem")});
        // A code of 0 removes the failure, so the next round fails in its own function alone. The
        // dialog is not rebuilt between rounds, which also shows that a failed attempt leaves it
        // ready for another.
        sim.falla(f.funcion, 0);
    }
}

// "Recargar" asks first; on Yes the reader starts again on an empty file and the server hands
// every template again. A template that the library does not take is told with its numbers and
// not reported, so the next load brings it again.
TEST_F(EnrolamientoTest, reloadStartsAgainAndARefusedTemplateIsToldAndComesAgain)
{
    // Set before abre, because the templates are handed to the library during the start that abre
    // runs.
    sim.falla("enrola_plantilla", -6);
    abre(31, 3, 0);
    const QString huellas = mensaje();
    // The text is checked in two pieces around the template's own id, whose value the test does
    // not fix.
    EXPECT_TRUE(huellas.contains(QStringLiteral("ERROR [Id: 31, Indice: 1, IdHuella: ")));
    EXPECT_TRUE(huellas.contains(QStringLiteral("]: Error de almacenamiento de dispositivo!")));
    // One error for each of the person's three fingers: a refused template does not stop the ones
    // after it.
    EXPECT_EQ(huellas.count(QStringLiteral("ERROR [Id: 31")), 3) << huellas.toStdString();
    EXPECT_LT(revisor->revisaDedo(31, 1), 0);
    testing::capturaSiSePide(dialogo.get(), QStringLiteral("enrolamiento_errores"));
    sim.falla("enrola_plantilla", 0);

    {
        DialogScript cajas;
        cajas.answer(mrNo);
        dialogo->recargar()->click();
        ASSERT_EQ(cajas.shown().size(), 1U);
        EXPECT_EQ(cajas.shown().at(0).mensaje,
                  QStringLiteral(
                      "¿Está seguro de descargar nuevamente todas las huellas? \nEste proceso puede tomar "
                      "unos minutos."));
        // After a No the start timer stays idle, so no reload is on its way.
        EXPECT_FALSE(inicio().activo());
    }
    DialogScript cajas;
    cajas.answer(mrYes);
    dialogo->recargar()->click();
    // On Yes the exchange file is removed at once, while the loading itself waits for the start
    // timer. That is why the file is checked before the timer is fired.
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("huellas/temp.tem"))));
    ASSERT_TRUE(inicio().activo());
    inicio().vence();
    EXPECT_FALSE(mensaje().contains(QStringLiteral("ERROR")));
    for (const int dedo : {1, 2, 4}) {
        EXPECT_EQ(revisor->revisaDedo(31, dedo), 0) << dedo;
    }
    // The reader was closed and opened again directly afterwards, not just refilled.
    EXPECT_TRUE(sim.llamadas().contains(QStringLiteral("cierra abre"))) << sim.llamadas().toStdString();
}

// Without the library, or without a person, nothing can be enrolled.
TEST_F(EnrolamientoTest, withoutLibraryOrPersonNothingCanBeEnrolled)
{
    // Without the library even OK is disabled, and the empty list shows that no call reached the
    // reader.
    abre(31, 3, 0, false);
    EXPECT_EQ(mensaje(),
              QStringLiteral("Inicializando dispositivo Biometrico...\nDriver del dispositivo biométrico no "
                             "detectado. No existe la biblioteca del lector «/opt/lector/no_hay.so»."));
    EXPECT_FALSE(dialogo->enrolar()->isEnabled());
    EXPECT_FALSE(dialogo->recargar()->isEnabled());
    EXPECT_FALSE(dialogo->ok()->isEnabled());
    EXPECT_TRUE(sim.llamadas().isEmpty());
    testing::capturaSiSePide(dialogo.get(), QStringLiteral("enrolamiento_sin_driver"));

    // Zeros stand for no biometric number, no employee and no inviter. The reader is available
    // this time, and unlike the case above OK remains enabled.
    abre(0, 0, 0);
    EXPECT_EQ(mensaje(), QStringLiteral("No existe información del empleado o invitador."));
    EXPECT_FALSE(dialogo->enrolar()->isEnabled());
    EXPECT_FALSE(dialogo->recargar()->isEnabled());
    EXPECT_TRUE(dialogo->ok()->isEnabled());
}

} // namespace cardo
