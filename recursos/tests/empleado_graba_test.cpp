#include "recursos/empleado_graba.h"

#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/widgets/dialog_script.h"
#include "recursos/sistema_recursos.h"
#include "recursos/validacion_salario_minimo.h"
#include "server_api/recursos/api_cliente_recursos.h"
#include "server_api/sistema/api_cliente_sistema.h"
#include "recursos/tests/recursos_test_support.h"
#include "session/dialogos_sesion.h"
#include "session/dm_cliente.h"
#include "session/globales_sesion.h"

#include <gtest/gtest.h>

#include <map>

namespace cardo {

// Global settings of the session, set by number.
class GrabaEmpleadoTestGlobales final : public GlobalesSesion
{
public:
    std::map<int, bool> booleanos;
    std::map<int, int> enteros;
    std::map<int, QString> textos;
    bool getGlobalBooleano(int n) const override { return booleanos.count(n) ? booleanos.at(n) : false; }
    int getGlobalInteger(int n) const override { return enteros.count(n) ? enteros.at(n) : 0; }
    DateTime getGlobalDate(int) const override { return {}; }
    QString getGlobalString(int n) const override { return textos.count(n) ? textos.at(n) : QString(); }
};

// Message boxes that keep what they would have shown; every question is answered No.
class GrabaEmpleadoTestDialogos final : public DialogosSesion
{
public:
    QStringList mostrados;
    void advertencia(const QString &caption, const QString &mensaje) override { anota(caption, mensaje); }
    void informacion(const QString &caption, const QString &mensaje) override { anota(caption, mensaje); }
    void error(const QString &caption, const QString &mensaje) override { anota(caption, mensaje); }
    bool preguntaSiNo(const QString &caption, const QString &mensaje, bool, int) override
    {
        anota(caption, mensaje);
        return false;
    }

private:
    void anota(const QString &caption, const QString &mensaje) { mostrados.append(caption + u'|' + mensaje); }
};

// The system module over the stand-in, with a record of the biometric calls. When robaSiguiente is
// on, another station registers the identifier that the server has just handed out (to employee
// 102) before this save can.
class GrabaEmpleadoTestSistema final : public SistemaRecursos
{
public:
    GrabaEmpleadoTestSistema(DmRecursos &dm, QSqlDatabase demo)
        : m_real(dm)
        , m_demo(std::move(demo))
    {}

    int maximos = 0;
    QStringList registros; // "empleado|id|grupo" of every registration asked
    bool robaSiguiente = false;

    void bajaUsuario(int empleado, bool quitar) override { m_real.bajaUsuario(empleado, quitar); }
    VelaClientDataSet &cdsUsuarios() override { return m_real.cdsUsuarios(); }
    void conectaUsuarios() override { m_real.conectaUsuarios(); }
    VelaLookupDataSet &cdsUsuariosLookup() override { return m_real.cdsUsuariosLookup(); }
    bool localizaUsuario(int empleado, const QString &compania) override
    {
        return m_real.localizaUsuario(empleado, compania);
    }
    void activaUsuario() override { m_real.activaUsuario(); }
    void enviaUsuarios() override { m_real.enviaUsuarios(); }
    void cargarUsuarioSupervisor(int empleado, int usuario) override
    {
        m_real.cargarUsuarioSupervisor(empleado, usuario);
    }
    bool verificarAreasUsuarioSupervisor() override { return m_real.verificarAreasUsuarioSupervisor(); }
    void reactivarUsuarioSupervisor() override { m_real.reactivarUsuarioSupervisor(); }
    void modificarUsuarioSupervisor() override { m_real.modificarUsuarioSupervisor(); }
    void agregaUsuarioSupervisor() override { m_real.agregaUsuarioSupervisor(); }
    bool usuarioSuperBaja() const override { return m_real.usuarioSuperBaja(); }
    void agregaEmpleadoUsuario() override { m_real.agregaEmpleadoUsuario(); }
    void modificaUsuarios(bool agregar) override { m_real.modificaUsuarios(agregar); }
    int obtenMaxIdBio() override
    {
        ++maximos;
        const int siguiente = m_real.obtenMaxIdBio();
        if (robaSiguiente) {
            sqlExec(m_demo,
                    QStringLiteral("INSERT INTO EMP_BIO (CB_CODIGO, IV_CODIGO, ID_NUMERO, GP_CODIGO) VALUES "
                                   "(102, 0, ?, 'CAFE')"),
                    {siguiente});
        }
        return siguiente;
    }
    void actualizaIdBio(int empleado, int id, const QString &grupo, int invitador) override
    {
        registros.append(QStringLiteral("%1|%2|%3").arg(empleado).arg(id).arg(grupo));
        m_real.actualizaIdBio(empleado, id, grupo, invitador);
    }
    bool actualizaIdBioRepetido(int empleado, int id, const QString &grupo, int invitador) override
    {
        registros.append(QStringLiteral("%1|%2|%3").arg(empleado).arg(id).arg(grupo));
        return m_real.actualizaIdBioRepetido(empleado, id, grupo, invitador);
    }
    void eliminaHuella(int empleado, int invitador, int tipo) override
    {
        m_real.eliminaHuella(empleado, invitador, tipo);
    }

private:
    SistemaRecursosServidor m_real;
    QSqlDatabase m_demo;
};

// The session's employee record saved through the module against the stand-in. The record holds
// the fields the save reads; the positions catalogue is a small set of the test where SUP creates
// supervisors.
class GrabaEmpleadoTest : public RecursosEndToEndTest
{
protected:
    void SetUp() override
    {
        RecursosEndToEndTest::SetUp();
        empleado = 101;
        sesion.setGlobales(&globales);
        sesion.setDialogos(&dialogos);
        sesion.setHoy([] { return QDate(2027, 7, 1); });
        VelaClientDataSet &e = sesion.cdsEmpleado();
        e.addIntegerField(QStringLiteral("CB_CODIGO"));
        for (const char *campo :
             {"CB_APE_PAT", "CB_APE_MAT", "CB_NOMBRES", "CB_ACTIVO", "CB_RECONTR", "CB_NIVEL0", "CB_GP_COD",
              "CB_PUESTO", "CB_E_MAIL", "CB_E_INSTI", "CB_MOT_BAJ"}) {
            e.addStringField(QString::fromLatin1(campo), 60);
        }
        for (const char *campo : {"CB_FEC_ING", "CB_FEC_ANT", "CB_FEC_CON"}) {
            e.addDateField(QString::fromLatin1(campo));
        }
        for (const char *campo : {"CB_NOMINA", "CB_ID_BIO"}) {
            e.addIntegerField(QString::fromLatin1(campo));
        }
        e.addFloatField(QStringLiteral("CB_SALARIO"));
        e.createTempDataset();

        puestos.addStringField(QStringLiteral("PU_CODIGO"), 6);
        puestos.addStringField(QStringLiteral("PU_CREASUP"), 1);
        puestos.createTempDataset();
        for (const auto &[codigo, crea] : {std::pair{"SUP", "S"}, std::pair{"OPE", "N"}}) {
            puestos.append();
            puestos.field(QStringLiteral("PU_CODIGO")).setAsString(QLatin1String(codigo));
            puestos.field(QStringLiteral("PU_CREASUP")).setAsString(QLatin1String(crea));
            puestos.post();
        }
        puestos.mergeChangeLog();

        ContextoRecursos &c = dm->contexto();
        c.cdsEmpleado = [this] { return &sesion.cdsEmpleado(); };
        c.globalTexto = [this](int n) { return globales.getGlobalString(n); };
        c.globalEntero = [this](int n) { return globales.getGlobalInteger(n); };
        c.globalBooleano = [this](int n) { return globales.getGlobalBooleano(n); };
        c.periodoActivo = [] {
            DatosPeriodo p;
            p.inicio = DateTime::encodeDate(2027, 6, 26);
            return p;
        };
        c.dataSetCatalogos = [this](const QString &nombre) {
            return nombre == QLatin1String("cdsPuestos") ? &puestos : nullptr;
        };
        c.agregarSupervisor = [this](const QString &nombre, const QString &paterno, const QString &materno) {
            supervisores.append(nombre + u'|' + paterno + u'|' + materno);
        };
        auto espia = std::make_unique<GrabaEmpleadoTestSistema>(*dm, demo());
        sistema = espia.get();
        dm->setSistema(std::move(espia));
        graba().dialogos = &dialogos;
        graba().conectaSesion(sesion);
        // The server's session takes its company from the first call that names it.
        dm->servidor().getLastNumeroEmpleado(dm->empresa());
    }

    GrabaEmpleadoRecursos &graba() { return dm->grabaEmpleado(); }
    VelaClientDataSet &registro() { return sesion.cdsEmpleado(); }
    Field &campo(const char *nombre) { return registro().field(QString::fromLatin1(nombre)); }

    // A new employee in the record as the hire form leaves it before its save.
    void nuevo(int numero, const char *paterno, const char *nombres)
    {
        registro().append();
        campo("CB_CODIGO").setAsInteger(numero);
        campo("CB_APE_PAT").setAsString(QString::fromUtf8(paterno));
        campo("CB_APE_MAT").setAsString(QString::fromUtf8("Ramírez"));
        campo("CB_NOMBRES").setAsString(QString::fromUtf8(nombres));
        campo("CB_RECONTR").setAsString(QStringLiteral("S"));
        campo("CB_FEC_ING").setAsDateTime(DateTime::encodeDate(2027, 7, 1));
        campo("CB_PUESTO").setAsString(QStringLiteral("SUP"));
        campo("CB_SALARIO").setAsFloat(520.0);
    }
    // The record read again from the server, as the session does after a save (the server
    // completes a saved record from its movements).
    void relee(int numero)
    {
        VelaClientDataSet &e = registro();
        ASSERT_EQ(e.changeCount(), 0);
        ASSERT_TRUE(e.locate(QStringLiteral("CB_CODIGO"), OleVariant(numero)));
        e.edit();
        for (int i = 0; i < e.fieldCount(); ++i) {
            Field &f = e.fieldAt(i);
            const QVariant v = sqlScalar(
                demo(), QStringLiteral("SELECT %1 FROM EMPLEADO WHERE CB_CODIGO = ?").arg(f.fieldName()),
                {numero});
            if (v.isNull()) {
                f.clear();
            } else if (f.dataType() == FieldType::Date) {
                f.setAsDateTime(DateTime::fromQDate(QDate::fromString(v.toString().left(10), Qt::ISODate)));
            } else {
                f.setAsString(v.toString());
            }
        }
        e.post();
        e.mergeChangeLog();
    }
    // The employee's stored registration, "id|group", empty without one.
    QString registrado(int numero)
    {
        return enServidor(
            QStringLiteral("SELECT ID_NUMERO || '|' || GP_CODIGO FROM EMP_BIO WHERE CB_CODIGO = %1 "
                           "AND IV_CODIGO = 0")
                .arg(numero));
    }
    int siguienteId() { return APIClienteSistema::getSingleton().obtenIdBioMaximo(); }

    void TearDown() override
    {
        for (const ShownDialog &d : cajas.shown()) {
            ADD_FAILURE() << "unexpected box: " << d.titulo.toStdString() << " | " << d.mensaje.toStdString();
        }
        RecursosEndToEndTest::TearDown();
    }

    // No box of the data-set layer is expected: one would fail the test instead of waiting.
    DialogScript cajas;
    GrabaEmpleadoTestGlobales globales;
    GrabaEmpleadoTestDialogos dialogos;
    DmCliente sesion;
    VelaClientDataSet puestos;
    GrabaEmpleadoTestSistema *sistema = nullptr;
    QStringList supervisores;
    // The corporate e-mails recorded across the companies for an employee of the demo.
    int correos(int numero)
    {
        return sqlScalar(sistema_(),
                         QStringLiteral("SELECT COUNT(*) FROM CORREO_EMPRESA WHERE CM_CODIGO = 'DEMO' "
                                        "AND CB_CODIGO = ?"),
                         {numero})
            .toInt();
    }
    QSqlDatabase sistema_() { return EndToEndTest::sistema(); }
};

// A hire on a number that exists is refused with the session's message; the next save, on a free
// number, goes through with the same identifier, handed out once and registered once, after the
// record was saved. While the identifier was taken meanwhile, the retry takes the next one.
TEST_F(GrabaEmpleadoTest, laAltaConNumeroRepetidoSeReintentaConElMismoIdentificador)
{
    for (const bool tomadoEntreIntentos : {false, true}) {
        SCOPED_TRACE(tomadoEntreIntentos);
        const int numero = tomadoEntreIntentos ? 901 : 900;
        dm->estadoModulo().esAlta = true;
        dialogos.mostrados.clear();
        sistema->registros.clear();
        const int primero = siguienteId();
        nuevo(101, "Domínguez", "Ximena");
        campo("CB_GP_COD").setAsString(QStringLiteral("CAFE"));
        campo("CB_ID_BIO").setAsInteger(0);
        registro().enviar();
        EXPECT_EQ(dialogos.mostrados,
                  QStringList{QString::fromUtf8("Error Al Agregar|El Número de Empleado 101 Ya Existe")});
        EXPECT_EQ(dm->estadoModulo().tipoErrorEmpleado, TipoErrorEmpleado::teLlavePrimaria);
        EXPECT_EQ(campo("CB_ID_BIO").asInteger(), primero);
        EXPECT_TRUE(sistema->registros.isEmpty()) << "nothing is registered for a refused save";
        EXPECT_EQ(siguienteId(), primero);
        if (tomadoEntreIntentos) {
            sqlExec(demo(),
                    QStringLiteral("INSERT INTO EMP_BIO (CB_CODIGO, IV_CODIGO, ID_NUMERO, GP_CODIGO) "
                                   "VALUES (102, 0, ?, 'CAFE')"),
                    {primero});
        }
        const int esperado = tomadoEntreIntentos ? primero + 1 : primero;

        registro().edit();
        campo("CB_CODIGO").setAsInteger(numero);
        registro().enviar();
        EXPECT_EQ(registro().changeCount(), 0);
        EXPECT_EQ(dm->estadoModulo().tipoErrorEmpleado, TipoErrorEmpleado::teNinguno);
        EXPECT_EQ(sistema->registros, QStringList{QStringLiteral("%1|%2|CAFE").arg(numero).arg(esperado)});
        EXPECT_EQ(registrado(numero), QStringLiteral("%1|CAFE").arg(esperado));
        EXPECT_EQ(
            cuentaServidor(QStringLiteral("SELECT CB_ID_BIO FROM EMPLEADO WHERE CB_CODIGO = %1").arg(numero)),
            esperado);
        if (tomadoEntreIntentos) {
            EXPECT_EQ(registrado(102), QStringLiteral("%1|CAFE").arg(primero));
        }
    }
}

// Another station registers the identifier between its allocation and this save's registration:
// the record stays saved with identifier 0, the save says why, and what follows a save still ran.
TEST_F(GrabaEmpleadoTest, unIdentificadorTomadoDejaElRegistroGrabadoSinIdentificador)
{
    globales.booleanos[GrabaEmpleadoRecursos::kGlobalEnrolaSupervisores] = true;
    globales.enteros[GrabaEmpleadoRecursos::kGlobalNivelSupervisor] = 2;
    dm->estadoModulo().esAlta = true;
    sistema->robaSiguiente = true;
    const int tomado = siguienteId();
    nuevo(902, "Villarreal", "Óscar");
    campo("CB_GP_COD").setAsString(QStringLiteral("CAFE"));
    campo("CB_ID_BIO").setAsInteger(0);
    try {
        registro().enviar();
        ADD_FAILURE() << "no error";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("Identificador biométrico repetido"));
    }
    EXPECT_EQ(registro().changeCount(), 0);
    EXPECT_EQ(campo("CB_ID_BIO").asInteger(), 0);
    EXPECT_EQ(cuentaServidor(
                  QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_CODIGO = 902 AND CB_ID_BIO = 0")),
              1);
    EXPECT_EQ(registrado(902), QString());
    EXPECT_EQ(registrado(102), QStringLiteral("%1|CAFE").arg(tomado));
    EXPECT_EQ(avisos, (std::vector<std::vector<int>>{{271, 85}}));
    EXPECT_EQ(supervisores, QStringList{QString::fromUtf8("Óscar|Villarreal|Ramírez")});
}

// What each save asks of the system module: a hire keeps an identifier that is the server's
// next, stores identifier 0 when it has neither identifier nor group, and a change of the
// terminal group alone stores the group with the identifier the employee has, allocating nothing.
TEST_F(GrabaEmpleadoTest, elIdentificadorBiometricoDeCadaGrabacion)
{
    dm->estadoModulo().esAlta = true;
    const int siguiente = siguienteId();
    nuevo(903, "Treviño", "Luz María");
    campo("CB_GP_COD").setAsString(QStringLiteral("CAFE"));
    campo("CB_ID_BIO").setAsInteger(siguiente);
    registro().enviar();
    EXPECT_EQ(sistema->maximos, 1);
    EXPECT_EQ(sistema->registros, QStringList{QStringLiteral("903|%1|CAFE").arg(siguiente)});
    EXPECT_EQ(registrado(903), QStringLiteral("%1|CAFE").arg(siguiente));

    sistema->maximos = 0;
    sistema->registros.clear();
    nuevo(904, "Cantú", "Andrés");
    registro().enviar();
    EXPECT_EQ(sistema->maximos, 0);
    EXPECT_EQ(sistema->registros, QStringList{QStringLiteral("904|0|")});
    EXPECT_EQ(registrado(904), QString());

    dm->estadoModulo().esAlta = false;
    sistema->registros.clear();
    relee(903);
    registro().edit();
    campo("CB_GP_COD").setAsString(QStringLiteral("OFIC"));
    registro().enviar();
    EXPECT_EQ(sistema->maximos, 0);
    EXPECT_EQ(sistema->registros, QStringList{QStringLiteral("903|%1|OFIC").arg(siguiente)});
    EXPECT_EQ(registrado(903), QStringLiteral("%1|OFIC").arg(siguiente));
    EXPECT_EQ(siguienteId(), siguiente + 1);
}

// The steps that follow a save run only after one the server took whole: the identifier, the
// corporate e-mail (not while the hire form is open), the entities and the position's supervisor.
TEST_F(GrabaEmpleadoTest, losPasosPosterioresSoloTrasUnaGrabacionSinErrores)
{
    globales.booleanos[GrabaEmpleadoRecursos::kGlobalEnrolaSupervisores] = true;
    globales.enteros[GrabaEmpleadoRecursos::kGlobalNivelSupervisor] = 2;
    const struct
    {
        bool alta;
        int numero;
        const char *puesto;
        bool grabado;
        const char *supervisor;
    } casos[] = {
        {true, 101, "SUP", false, nullptr}, // duplicate number
        {true, 905, "SUP", true, "Regina|Garza|Ramírez"},
        {true, 906, "OPE", true, nullptr}, // the position creates no supervisor
        {false, 0, "SUP", true, nullptr},  // a change of an employee: its e-mail is saved
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        avisos.clear();
        supervisores.clear();
        sistema->registros.clear();
        dm->estadoModulo().esAlta = c.alta;
        if (c.alta) {
            registro().cancelUpdates();
            nuevo(c.numero, "Garza", "Regina");
            campo("CB_PUESTO").setAsString(QLatin1String(c.puesto));
        } else {
            relee(905);
            registro().edit();
        }
        campo("CB_E_INSTI")
            .setAsString(c.alta ? QStringLiteral("regina.garza@demo.com.mx")
                                : QStringLiteral("rgarza@demo.com.mx"));
        registro().enviar();
        EXPECT_EQ(registro().changeCount() == 0, c.grabado);
        EXPECT_EQ(!sistema->registros.isEmpty(), c.grabado && c.alta);
        EXPECT_EQ(correos(905), c.grabado && !c.alta ? 1 : 0);
        EXPECT_EQ(avisos.size(), c.grabado ? 1U : 0U);
        EXPECT_EQ(supervisores, c.supervisor ? QStringList{QString::fromUtf8(c.supervisor)} : QStringList());
    }
}

// The minimum wage of the hire date on the hire form (440.87 in zone A): mode S warns and saves,
// mode E refuses the post before anything is sent, any other mode and a salary of 0 pass silently.
TEST_F(GrabaEmpleadoTest, elSalarioMinimoEnElAlta)
{
    const QString aviso = QString::fromUtf8("Advertencia|El Salario Diario del empleado es menor al Salario "
                                            "Mínimo Oficial");
    const struct
    {
        const char *modo;
        double salario;
        bool grabado;
        bool advierte;
    } casos[] = {
        {"S", 300.0, true, true}, {"E", 300.0, false, false}, {"N", 300.0, true, false},
        {"S", 0.0, true, false},  {"E", 0.0, true, false},    {"E", 450.0, true, false},
    };
    int numero = 910;
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.modo) + " " + std::to_string(c.salario));
        globales.textos[ValidacionSalarioMinimo::kGlobalValidacion] = QString::fromLatin1(c.modo);
        dialogos.mostrados.clear();
        sistema->maximos = 0;
        sistema->registros.clear();
        dm->estadoModulo().esAlta = true;
        registro().cancelUpdates();
        nuevo(++numero, "Salinas", "Iván");
        campo("CB_SALARIO").setAsFloat(c.salario);
        if (c.grabado) {
            registro().enviar();
        } else {
            EXPECT_THROW(registro().enviar(), ValidationError);
            EXPECT_EQ(registro().state(), DataSetState::Insert);
            EXPECT_TRUE(sistema->registros.isEmpty());
        }
        EXPECT_EQ(
            cuentaServidor(QStringLiteral("SELECT COUNT(*) FROM EMPLEADO WHERE CB_CODIGO = %1").arg(numero)),
            c.grabado ? 1 : 0);
        EXPECT_EQ(dialogos.mostrados, c.advierte ? QStringList{aviso} : QStringList());
    }
}

// While the multiple-changes dialog is open the record goes through its own operation with the
// dialog's values; a save without errors flags the kardex for a refresh and nothing else follows.
TEST_F(GrabaEmpleadoTest, losCambiosMultiplesMarcanElKardex)
{
    dm->estadoModulo().esAlta = true;
    nuevo(920, "Zamora", "Paulina");
    registro().enviar();
    relee(920);
    dm->estadoModulo().esAlta = false;
    avisos.clear();
    sistema->registros.clear();

    EstadoRecursos &e = dm->estadoModulo();
    e.cambiosMultiples = true;
    e.otrosDatos =
        varArrayOf({OleVariant(DateTime::encodeDate(2027, 7, 15)), OleVariant(QStringLiteral("Ajuste")),
                    OleVariant(QString::fromUtf8("Revisión anual"))});
    registro().edit();
    campo("CB_SALARIO").setAsFloat(610.0);
    registro().enviar();
    EXPECT_EQ(registro().changeCount(), 0);
    EXPECT_TRUE(dm->refrescoKardex().consume());
    EXPECT_TRUE(sistema->registros.isEmpty());
    EXPECT_TRUE(avisos.empty());
    EXPECT_EQ(correos(920), 0);
    EXPECT_EQ(cuentaServidor(
                  QStringLiteral("SELECT COUNT(*) FROM KARDEX WHERE CB_CODIGO = 920 AND CB_TIPO = 'MULTIP' "
                                 "AND CB_FECHA = '2027-07-15'")),
              1);
}

} // namespace cardo
