#pragma once

#include "foundation/ole_variant.h"
#include "foundation/vela_lookup_data_set.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace cardo {

class APIClienteSistema;

// The four stores of a group's access rights: screens and processes, report classifications,
// data-dictionary entities and additional-data groups.
enum class ArbolDerechos { adCardo, adClasifi, adEntidades, adAdicionales };

// The text that describes a mask for a node of a rights tree (the editor's captions of the
// granted options); the node is given by its captions from the root down to itself.
using TextoBitacora = std::function<QString(const QStringList &ruta, qint16 mascara)>;

// A right's node as its audit entry names it, written straight into the audit text: its path
// (the ancestors' captions, each followed by "-", then its own) and the words of a mask.
class EscritorBitacora
{
public:
    virtual ~EscritorBitacora() = default;
    // The characters of the path before the node's own caption, and of the whole path.
    virtual qsizetype largoAncestros() const = 0;
    virtual qsizetype largoRuta() const = 0;
    virtual char16_t *escribeRuta(char16_t *p) const = 0;
    // The most characters that the words of the mask take, then the words written from p on;
    // each returns the end of what it wrote.
    virtual qsizetype largoTexto(qint16 mascara) const = 0;
    virtual char16_t *escribeTexto(char16_t *p, qint16 mascara) const = 0;
};

// A group and a company whose rights may be copied, as the copy chooser lists them.
struct GrupoEmpresa final
{
    int grupo = 0;
    QString grupoName;
    QString empresa;
    QString empresaName;

    QString groupDescription() const { return QStringLiteral("Grupo: %1").arg(grupoName); }
    QString empresaDescription() const { return empresaName; }
};
using GruposEmpresas = std::vector<GrupoEmpresa>;

// What the system data module needs from the session and the shell. The shell fills it; the tests
// give their own.
struct ContextoAdministracion final
{
    // The session's company record, group, user and company kind (an eTipoCompany ordinal).
    std::function<OleVariant()> empresa;
    std::function<int()> grupoActivo;
    std::function<int()> usuario;
    std::function<int()> tipoCompany;
    std::function<bool(int indice, int bit)> tieneDerecho;
    // A question with Yes and No (Yes the default); unset: No.
    std::function<bool(const QString &caption, const QString &mensaje)> confirma;
    // A warning box; unset: nothing is shown.
    std::function<void(const QString &caption, const QString &mensaje)> advertencia;
    // Tells every data module that the entities changed (the shell's SetDataChange).
    std::function<void(const std::vector<int> &entidades)> avisaCambio;
    // The session's own company list is read again on its next use.
    std::function<void()> empresasSesionCambiaron;
    // Opens the edit dialog of a class by its name through the form registry.
    std::function<void(const QString &clase)> abreEdicion;
    // The session's password rules: the minimum length the users' read brings is handed on, and
    // a new password's letters and digits are checked (false with the message); unset: accepted.
    std::function<void(int longitud)> setPasswordLongitud;
    std::function<bool(const QString &clave, QString &mensaje)> validaCaracteresClave;
    // The session admits only logins through the Windows domain.
    std::function<bool()> soloLoginAD;
    // A boolean global setting of the open company.
    std::function<bool(int global)> globalBooleano;
    // A text global setting of the open company.
    std::function<QString(int global)> globalTexto;
    // A numeric global setting of the open company (unset: the text setting read as a number).
    std::function<int(int global)> globalEntero;
    // The session's active employee, and the moment now (the users' last exit and password
    // change); unset: no employee, the system clock.
    std::function<int()> empleadoActivo;
    std::function<DateTime()> ahora;
};

// The core administration data on the client: the companies with their lists, the user groups,
// the database catalogue and the screens store of a group's access rights in a company. Every data
// set is filled from the server module "sistema" and written back to it as a delta; the server
// checks every right and every refusal again. Main thread only.
//
// The virtual operations are those that the full system module (DmSistema) extends.
class DmBaseSistema
{
public:
    // Rights indexes of the administration screens.
    static constexpr int kDerechoEmpresas = 203;
    static constexpr int kDerechoGrupos = 205;
    static constexpr int kDerechoBasesDatos = 708;
    static constexpr int kBitDerechosOtrosGrupos = 32;
    static constexpr int kBitDerechosGrupoPropio = 64;
    // The entity of the companies, told to the other modules after a save.
    static constexpr int kEntidadEmpresas = 76;
    static constexpr int kEntidadUsuarios = 85;
    static constexpr int kEntidadUsuariosSupervisor = 367;

    explicit DmBaseSistema(ContextoAdministracion contexto);
    virtual ~DmBaseSistema();
    DmBaseSistema(const DmBaseSistema &) = delete;
    DmBaseSistema &operator=(const DmBaseSistema &) = delete;

    const ContextoAdministracion &contexto() const { return m_contexto; }
    // The shell's notice of changed entities and its edit dialogs, installed once it exists.
    void setAvisaCambio(std::function<void(const std::vector<int> &entidades)> avisa)
    {
        m_contexto.avisaCambio = std::move(avisa);
    }
    void setAbreEdicion(std::function<void(const QString &clase)> abre)
    {
        m_contexto.abreEdicion = std::move(abre);
    }
    // The facade of the module "sistema", asked again on every call.
    APIClienteSistema &servidorSistema() const;

    // ---- Companies ----
    VelaLookupDataSet &cdsEmpresas() { return m_empresas; }
    VelaLookupDataSet &cdsEmpresasLookUp() { return m_empresasLookUp; }
    VelaLookupDataSet &cdsEmpresasBuildLookup() { return m_empresasBuild; }
    // The company record of another company, by its code, for the calls made on it.
    OleVariant buildEmpresa(const QString &codigo);
    // Refreshes the companies and appends one through the edit dialog.
    void agregaEmpresa();
    // The badge digit proposed for the next new company (empty when none is left).
    QString maxDigito() const { return m_maxDigito; }

    // ---- Groups ----
    VelaLookupDataSet &cdsGrupos() { return m_grupos; }
    VelaLookupDataSet &cdsGruposTodos() { return m_gruposTodos; }
    VelaLookupDataSet &cdsGruposLookup() { return m_gruposLookup; }
    int siguienteGrupo() const { return m_siguienteGrupo; }
    // The number and name of a group (both empty for 0 or a group that does not exist).
    void obtieneDescripcionPadre(int padre, QString &codigo, QString &descripcion);
    // Every group with a name, read again, as the "number=name" entries of a key combo sorted by
    // name.
    QStringList leeTodosGrupos();

    // ---- Database catalogue ----
    VelaLookupDataSet &cdsSistBaseDatos() { return m_baseDatos; }
    VelaLookupDataSet &cdsSistBaseDatosLookUp() { return m_baseDatosLookUp; }
    VelaClientDataSet &cdsBasesDatos() { return m_basesDatos; }
    bool actualizarBD() const { return m_actualizarBD; }
    void setActualizarBD(bool valor) { m_actualizarBD = valor; }
    // The default SQL user of the server (empty when it cannot be asked).
    QString getSQLUserName();
    QString getServer();
    // The databases of an SQL server into cdsBasesDatos.
    void getBasesDatos(const QString &datos, const QString &usuario, const QString &clave);
    // The server's objection to registering a location ("" for none); without wizEmpleados a
    // failure of the call is no objection.
    QString validarBDEmpleados(const QString &codigo, const QString &baseDatos, bool wizEmpleados);

    // ---- Access rights ----
    VelaClientDataSet &cdsAccesosBase() { return m_accesosBase; }
    VelaLookupDataSet &cdsEmpresasAccesos() { return m_empresasAccesos; }
    ArbolDerechos arbolSeleccionado() const { return m_arbol; }
    void setArbolSeleccionado(ArbolDerechos arbol) { m_arbol = arbol; }
    const QString &textoBitacora() const { return m_textoBitacora; }
    // The store of the selected tree.
    virtual VelaClientDataSet *getcdsAccesos();
    bool localizaDerecho(int posicion);
    qint16 buscaDerecho(int posicion);
    // While a save of several stores runs, the companies list the stores' saves refresh is read
    // once, when the save ends (terminaRefrescoEmpresas), instead of after every store.
    void difiereRefrescoEmpresas() { ++m_refrescoDiferido; }
    void terminaRefrescoEmpresas();
    // Loads the rights of the current group (cdsGrupos) in the current company (cdsEmpresasAccesos).
    virtual void conectaAccesos(QString &grupo, QString &empresa);
    // Grants a mask to a right of the selected store (posted, not sent); the screens store also
    // gathers the audit text of the change.
    // codigo: the additional group of a node of the additional-data tree that has no stored row.
    void grabaDerecho(int posicion, qint16 derecho, const QStringList &ruta, const TextoBitacora &texto,
                      const QString &codigo = {});
    // The same, the node's audit words written by escritor.
    virtual void grabaDerecho(int posicion, qint16 derecho, const EscritorBitacora &escritor,
                              const QString &codigo = {});
    // A right to grant: its number, its mask and the words of its audit entry.
    struct DerechoPorGrabar
    {
        int posicion = 0;
        qint16 derecho = 0;
        const EscritorBitacora *escritor = nullptr;
    };
    // Grants each right to the screens store as grabaDerecho would one by one, in the same order
    // and with the same audit text; the rows of the numbers that have none are appended together
    // after the others are changed.
    void grabaDerechos(const std::vector<DerechoPorGrabar> &derechos);
    // The company record of the rights operations on the current company: its code, with the
    // session's own user and group (the edited group travels apart); never a database location or
    // credential.
    OleVariant getEmpresaAccesos();
    // The same record for another company of the rights' companies list, which stays on its
    // current row; a company that the list lacks raises "Error al buscar la Empresa " and the code.
    OleVariant getEmpresaAccesos(const QString &empresa);
    // The masks of the nodes of the classifications', entities' and additional groups' trees; the
    // base module has none of those stores.
    virtual qint16 buscaDerechoEntidades(int) { return 0; }
    virtual qint16 buscaDerechoClasificaciones(int) { return 0; }
    virtual qint16 buscaDerechoAdicionales(int) { return 0; }
    virtual void conectaAccesosAdicionales() {}
    // The print data set of a rights tree: a node's place, level, path and comment, and one "S" or
    // "N" per bit of its mask (RI_ITEM_00 to RI_ITEM_15); rebuilt empty, with no change log.
    ClientDataSet &cdsDerechos() { return m_derechos; }
    void datasetDerechosCrear();

    // ---- Copying another group's rights ----
    VelaClientDataSet &cdsCopiarAccesos() { return m_copiarAccesos; }
    // The pairs whose rights may be copied to the current group; iDefault is that group. True
    // when there is at least one.
    bool cargarGruposAccesos(GruposEmpresas &lista, int &iDefault);
    // Reads the rights of a group in a company for the selected tree into the copy buffer;
    // nothing is sent: the copied masks become the edited group's when its rights are saved.
    virtual void copyAccesos(int grupo, const QString &empresa);
    // The copied mask of a node of the screens tree; 0 when the buffer lacks it.
    qint16 buscaDerechoCopiado(int posicion);
    virtual qint16 buscaDerechoCopiadoAdicionales(int) { return 0; }
    virtual qint16 buscaDerechoCopiadoEntidades(int) { return 0; }
    virtual qint16 buscaDerechoCopiadoClasificaciones(int) { return 0; }
    // Overwrites the additional groups' store from the copy buffer; the base module has none.
    virtual void copiaDerechosAdicionales() {}

    // ---- Change notification ----
    // Marks stale the data sets of the entities that changed.
    virtual void notifyDataChange(const std::vector<int> &entidades);

    // ---- Users ----
    // The users of the active group, checked before each post and saved with their passwords
    // scrambled; the lookup holds every user, and its copy serves the choice of supervisors.
    static constexpr int kDerechoUsuarios = 204;
    static constexpr int kBitModificaSuUsuario = 32;
    VelaLookupDataSet &cdsUsuarios() { return m_usuarios; }
    VelaLookupDataSet &cdsUsuariosLookup() { return m_usuariosLookup; }
    VelaLookupDataSet &cdsUsuariosSupervisorLookup() { return m_usuariosSupervisorLookup; }
    // The stored password of the row being edited: the row's US_PASSWRD when its edit starts
    // (an edit dialog that shows another row sets it again); a password typed over it is new.
    void setClaveEncriptada(const QString &clave) { m_claveEncriptada = clave; }
    // The edit dialog announces its save (the "Reporta a" warning of that post).
    void setEditandoUsuarios(bool editando) { m_editandoUsuarios = editando; }
    // The supervisor operations post a user without the flags, names and e-mail checks; the next
    // save of the users ends it.
    // Bound to the one user of that flow (0: the next user posted).
    void setUsuarioSuperBaja(bool baja, int usuario = 0)
    {
        m_usuarioSuperBaja = baja;
        m_usuarioBaja = baja ? usuario : 0;
    }
    bool usuarioSuperBaja() const { return m_usuarioSuperBaja; }
    void setGrabarSuper(bool grabar) { m_grabarSuper = grabar; }
    // The row that the supervised-levels dialog works for: kNivelSugeridoSupervisor, the current
    // row of the supervisor users; any other value, the current user.
    static constexpr int kNivelSugeridoUsuario = 1;
    static constexpr int kNivelSugeridoSupervisor = 2;
    int pantallaNivelSugerido() const { return m_pantallaNivelSugerido; }
    void setPantallaNivelSugerido(int nivel) { m_pantallaNivelSugerido = nivel; }
    bool bloqueoSistema() const { return m_bloqueoSistema; }
    // Blocks or unblocks every user that the session sees but its own; the answer replaces the
    // users.
    void suspendeUsuarios();
    void activaUsuarios();
    int usuarioPosicionado();
    // The logged user's own row needs the right's bit for it.
    bool puedeModificarUsuarioPropio(ClientDataSet &ds) const;
    void conectarUsuariosLookup() { m_usuarios.conectar(); }
    // The next post of a user checks its business e-mail with the server even when neither the
    // address nor the employee changed; every completed check ends it.
    void setForzarRevisionCorreo(bool forzar) { m_forzarRevisionCorreo = forzar; }
    bool forzarRevisionCorreo() const { return m_forzarRevisionCorreo; }

protected:
    // The logged user's group is the administrators'.
    bool esAdministrador() const;
    // The parameters of the rights editor's companies list.
    OleVariant parametrosAccesos();
    // The reconcile handler shared by most data sets.
    static void instalaReconcilia(VelaClientDataSet &ds);
    // Names a data set as this module's.
    static void nombra(VelaClientDataSet &ds, const char *nombre);
    // Installs the standard rights test of an index.
    void instalaDerechos(VelaLookupDataSet &ds, int indice);
    // Refreshes the rights' companies list and comes back to the company that was current.
    void refrescaEmpresasAccesos();
    // The last step of a successful companies save, after the refreshes and the notice.
    virtual void empresasGrabadas() {}
    // The full system's defaults of a new user and its checks before the password is scrambled.
    virtual void nuevoUsuarioSistema(ClientDataSet &) {}
    virtual void revisaUsuarioSistema(ClientDataSet &, VelaLookupDataSet &) {}
    // The business e-mail of an active user checked with the server before it is posted (false:
    // refused, the box already shown), and copied to the user's employee once it is saved.
    virtual bool revisaCorreoUsuario(ClientDataSet &) { return true; }
    virtual void correoUsuarioGrabado(ClientDataSet &) {}
    // The supervisor relations edited with a user, after its save.
    virtual void supervisorDeUsuarioGrabado(ClientDataSet &) {}
    // The password typed over the stored one (a new row's always, with nuevoRegistroCambia): true
    // when it changed; a new one must meet the session's rules (blank refused with exigeClave,
    // letters and digits with validaCaracteres). guardaClave scrambles it, the last step of a post.
    bool revisaClave(ClientDataSet &ds, bool nuevoRegistroCambia, bool exigeClave, bool validaCaracteres);
    void guardaClave(ClientDataSet &ds);
    // The row's domain name in upper case; one that another user of the lookup (by default the
    // users') has is refused.
    QString revisaDominio(ClientDataSet &ds, VelaLookupDataSet *lookup = nullptr);
    // Another user of the row's company and employee (0: none).
    int otroUsuarioDelEmpleado(ClientDataSet &ds);
    // The field handlers of a users' data set: a typed password dates its change, and leaving
    // the system dates the exit.
    void instalaCamposUsuario(ClientDataSet &ds);
    // The code of the open company; empty in system mode.
    QString empresaAbierta() const;
    // The edit dialog announced its save; the flag goes with the post it announced.
    bool tomaEditandoUsuarios()
    {
        const bool editando = m_editandoUsuarios;
        m_editandoUsuarios = false;
        return editando;
    }

private:
    void instalaEmpresas();
    void instalaGrupos();
    void instalaBaseDatos();
    void instalaAccesos();
    void instalaUsuarios();
    void revisaUsuario(ClientDataSet &ds);
    void grabaUsuarios(VelaClientDataSet &ds);
    // The companies save (20.104 steps) after the checks.
    void grabaEmpresas(VelaClientDataSet &ds);

    ContextoAdministracion m_contexto;
    VelaLookupDataSet m_empresas;
    VelaLookupDataSet m_empresasLookUp;
    VelaLookupDataSet m_empresasBuild;
    VelaLookupDataSet m_grupos;
    VelaLookupDataSet m_gruposTodos;
    VelaLookupDataSet m_gruposLookup;
    VelaLookupDataSet m_baseDatos;
    VelaLookupDataSet m_baseDatosLookUp;
    VelaClientDataSet m_basesDatos;
    VelaClientDataSet m_accesosBase;
    VelaLookupDataSet m_empresasAccesos;
    VelaClientDataSet m_copiarAccesos;
    int m_refrescoDiferido = 0;
    bool m_refrescoPendiente = false;
    VelaLookupDataSet m_usuarios;
    VelaLookupDataSet m_usuariosLookup;
    VelaLookupDataSet m_usuariosSupervisorLookup;
    QString m_claveEncriptada;
    bool m_editandoUsuarios = false;
    bool m_usuarioSuperBaja = false;
    int m_usuarioBaja = 0;
    bool m_grabarSuper = false;
    int m_pantallaNivelSugerido = 0;
    bool m_bloqueoSistema = false;
    bool m_forzarRevisionCorreo = false;
    int m_passwordLongitud = 0;
    ClientDataSet m_derechos;
    // The rows of the selected store by the number of their right, for the current group and
    // company: built by one pass over the store and kept by the grants, so that granting a whole
    // tree takes one look per node. Rows are known by their record id and their place; a reload,
    // a row added or removed elsewhere, or another group or company makes it build again.
    // The row of each number (its place and record id): the numbers of the screens' range in a
    // table, any other in a hash.
    class FilasPorNumero
    {
    public:
        using Fila = std::pair<int, RecordId>;
        const Fila *busca(int numero) const
        {
            if (numero >= 0 && numero < kDirectos) {
                const std::size_t n = std::size_t(numero);
                return n < m_tabla.size() && m_tabla[n].first >= 0 ? &m_tabla[n] : nullptr;
            }
            const auto fila = m_otros.constFind(numero);
            return fila == m_otros.cend() ? nullptr : &*fila;
        }
        // The number's row from now on.
        void fija(int numero, Fila fila)
        {
            if (numero >= 0 && numero < kDirectos) {
                const std::size_t n = std::size_t(numero);
                if (n >= m_tabla.size()) {
                    m_tabla.resize(n + 1, Fila{-1, kNoRecord});
                }
                m_tabla[n] = fila;
                return;
            }
            m_otros.insert(numero, fila);
        }

    private:
        static constexpr int kDirectos = 10000;
        std::vector<Fila> m_tabla;
        QHash<int, Fila> m_otros;
    };
    struct IndiceDerechos
    {
        const ClientDataSet *store = nullptr;
        int grupo = 0;
        QString empresa;
        int filas = -1;
        RecordId primera = kNoRecord;
        // The rows of the group and of the company whose values the index holds.
        RecordId filaGrupo = kNoRecord;
        RecordId filaEmpresa = kNoRecord;
        Field *mascara = nullptr;
        Field *campoGrupo = nullptr;
        Field *campoEmpresa = nullptr;
        Field *campoNumero = nullptr;
        FilasPorNumero filaDe = {};
    };
    bool indiceVigente(const VelaClientDataSet &ds, int grupo, const QString &empresa) const;
    // Appends a right's entry to the audit text.
    void agregaEntradaBitacora(const EscritorBitacora &escritor, bool existe, qint16 anterior,
                               qint16 derecho);
    void construyeIndice(VelaClientDataSet &ds, int grupo, const QString &empresa);
    IndiceDerechos m_indice;
    QString m_maxDigito;
    int m_siguienteGrupo = 2;
    bool m_actualizarBD = false;
    ArbolDerechos m_arbol = ArbolDerechos::adCardo;
    QString m_textoBitacora;
};

} // namespace cardo
