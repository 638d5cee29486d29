#pragma once

#include "sistema/arbol_accesos.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace cardo {

class DmSistema;

// The work of the access-rights editor without its window: the three trees of one group's rights
// in one company (the screens with the additional-data groups, the report classifications and the
// dictionary entities), built from the catalogue and the company's data, loaded from the group's
// four stores, copied from another group and saved back with the audit text of every change. The
// group and the company are the current rows of the groups and the rights' companies of the
// system data module. Main thread only.
class EditorAccesos final
{
public:
    EditorAccesos(DmSistema &sistema, std::function<bool()> usaPlazas);

    DmSistema &sistema() { return m_sistema; }
    ArbolAccesos &pantallas() { return m_pantallas; }
    ArbolAccesos &clasificaciones() { return m_clasificaciones; }
    ArbolAccesos &entidades() { return m_entidades; }
    // The tree of a store: the additional-data groups live in the screens tree.
    ArbolAccesos &arbolDe(ArbolDerechos arbol);
    const QString &grupo() const { return m_grupo; }
    const QString &compania() const { return m_compania; }

    // Builds the trees and loads the group's rights; the screens tree is then the current one.
    void muestra();
    void construyeArbol();
    void conectaArboles();

    // Replaces the ticks of one tab's tree with the rights of another group in another company;
    // the screens tab takes that group's additional-data rights too. Nothing reaches the server.
    void copia(ArbolDerechos arbol, int grupo, const QString &empresa);

    // Saves the four trees in turn. A tree whose save fails stops the rest: the error names the
    // trees saved and those not saved, and the ticks stay as they are.
    void guarda();
    // The names of the trees in the order they are saved ("Cardo", "Adicionales" when the company
    // has additional-data groups, "Clasificaciones", "Entidades").
    QStringList nombresArboles() const;

    // The print data set of one tab's tree: every element, or only those with a right granted.
    void llenaImpresion(ArbolDerechos arbol, bool todos);

    // The editor closes: the additional-data groups it read are let go.
    void cierra();

private:
    void descargar(ArbolDerechos arbol, int desde, int hasta);
    void limpiaDerechos();
    std::vector<GrupoAdicionalAcceso> leeGruposAdicionales();
    void cargaAdicionales();

    DmSistema &m_sistema;
    std::function<bool()> m_usaPlazas;
    ArbolAccesos m_pantallas{ArbolDerechos::adCardo};
    ArbolAccesos m_clasificaciones{ArbolDerechos::adClasifi};
    ArbolAccesos m_entidades{ArbolDerechos::adEntidades};
    QString m_grupo;
    QString m_compania;
    bool m_conectado = false;
    int m_grupoCopiado = 0;
    QString m_empresaCopiado;
};

} // namespace cardo
