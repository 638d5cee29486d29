#pragma once

#include "foundation/vela_client_data_set.h"

#include <QString>

namespace cardo {

class ArbolMgr;
class DmCliente;
struct NavegacionContexto;

// The settings of a user's own navigation tree, read from the user's row and the tree's header.
struct DatosArbolUsuario final
{
    bool incluirSistema = false; // the standard navigation is shown beside the own tree
    bool tieneArbol = false;     // the tree has at least one node row
    QString nombreNodoInicial;   // the caption of the tree's root
    int nodoDefault = 0;         // the node selected when the tree is shown
};

// The users and the navigation-tree rows that the tree editor reads and saves through the
// system module of the server: the users' list (positioned on the user being edited) and the
// rows of that user's tree for this client's application number. A failure of the server, or a
// row that it refuses, raises the error.
class ArbolUsuarioDatos final
{
public:
    // The node number that a user without a default node gets.
    static constexpr int kNodoDefault = 28;

    explicit ArbolUsuarioDatos(DmCliente &cliente);

    DmCliente &cliente() { return m_cliente; }
    VelaClientDataSet &cdsUsuarios() { return m_cdsUsuarios; }
    VelaClientDataSet &cdsArbol() { return m_cdsArbol; }

    // Reads the users' list when it is not read yet.
    void conectaUsuarios();
    bool posicionaUsuario(int usuario);
    bool posicionaUsuarioActivo();
    // US_CODIGO of the current user row; 0 without one.
    int usuarioPosicionado() const;
    int appNumber() const;

    // The tree rows of the user (server), or of a tree file.
    void getArbolUsuario(int usuario);
    void cargaArbolArchivo(const QString &archivo);
    void guardaArbolArchivo(const QString &archivo) const;
    // Sends the changes of the users' list and of the tree rows.
    void enviaUsuarios();
    void enviaArbol(int usuario);

    // Reads the settings of the current user row and positions the tree rows after the header;
    // an empty file name reads the rows from the server.
    DatosArbolUsuario cargaDatosUsuario(const QString &archivo);
    // The same for the navigation bar, from the row of another users data set (the logged
    // user's): the rows come from the server and the root keeps the user's name (or the header's
    // description) whether or not a company is open.
    DatosArbolUsuario cargaDatosNavBar(const ClientDataSet &usuario);
    // The remaining tree rows as entries of the own group, whose group stands for the root: each
    // row one level up, its caption the row's. The default node is selected as it is added.
    void llenaArbolGrupo(ArbolMgr &mgr, const DatosArbolUsuario &datos, const NavegacionContexto &contexto);

private:
    DatosArbolUsuario leeDatos(const ClientDataSet &usuarios, const QString &archivo, bool nombreSistema);

    DmCliente &m_cliente;
    VelaClientDataSet m_cdsUsuarios;
    VelaClientDataSet m_cdsArbol;
};

} // namespace cardo
