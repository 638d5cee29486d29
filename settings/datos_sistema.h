#pragma once

#include "foundation/ole_variant.h"
#include "foundation/vela_lookup_data_set.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

namespace cardo {

class ListaCampos;
class ListaClasificaciones;

// What the system data needs from the session: the open company's record and code, the
// session's group and a Boolean global setting.
struct ContextoSistema final
{
    std::function<OleVariant()> empresa;
    std::function<QString()> codigoEmpresa;
    std::function<int()> grupoActivo;
    std::function<bool(int global)> globalBooleano;
};

// The system data that the company settings pages work on: the companies, the devices that the
// open company uses, the self-service carousel with its pages and the kiosk's root address, and
// the definitions of the additional employee fields. Every fetch and save goes to the system and
// kiosk modules of the server; refused rows come back through reconciliation.
class DatosSistema final
{
public:
    static constexpr int kGlobalTextoAdicionalLargo = 212;
    static constexpr int kGlobalRaizKiosco = 52;
    // Full rights of a group when rights are not validated.
    static constexpr int kDerechosCompletos = 61;

    explicit DatosSistema(ContextoSistema contexto);
    DatosSistema(const DatosSistema &) = delete;
    DatosSistema &operator=(const DatosSistema &) = delete;

    const ContextoSistema &contexto() const { return m_contexto; }

    VelaLookupDataSet &cdsEmpresas() { return m_empresas; }
    VelaClientDataSet &cdsSistLstDispositivos() { return m_dispositivos; }
    VelaClientDataSet &cdsLstDispDisponibles() { return m_disponibles; }
    VelaClientDataSet &cdsLstDispAsignados() { return m_asignados; }
    VelaLookupDataSet &cdsCarruseles() { return m_carruseles; }
    VelaClientDataSet &cdsCarruselesInfo() { return m_carruselesInfo; }
    VelaLookupDataSet &cdsGruposAdic() { return m_gruposAdic; }
    VelaClientDataSet &cdsCamposAdic() { return m_camposAdic; }
    VelaLookupDataSet &cdsNivel0() { return m_nivel0; }

    // Devices: the available and assigned ones of the open company, read together.
    void getListaDispositivos();
    // Starts a new assignment, to which llenacdsLstDispAsignados adds one device per line
    // "name=description" with its type; grabaDispxCom makes it the company's.
    void preparaListaDispxCom();
    void llenacdsLstDispAsignados(const QList<std::pair<QString, int>> &lineas);
    // Sends the changes of the assignment (a null delta when nothing changed) and reconciles.
    void grabaDispxCom();

    // The kiosk's root address, element 52 of its global values.
    QString getGlobalRaizKiosco();
    void grabaGlobalRaizKiosco(const QString &valor);
    // Clears the kiosk PIN of the employee of the open company; true when the server did it
    // (false when it has no such employee). A refusal comes as the server's error.
    bool reiniciaNIP(int empleado);

    // Additional fields: the model of the definitions, each group with its right (61 for every
    // group when rights are not validated or for the administrators).
    void cargaCamposAdicionales(ListaCampos &campos, ListaClasificaciones &clasificaciones,
                                bool validaDerechos);
    // The definitions read again as the administrators see them, for a session of another group
    // that configures them: the server answers every group of the company whatever the session's
    // group (the record names the session's own group, which the server checks).
    void conectaGrupoAdAdmin();
    // The model written back into the definitions, row by row under their keys: a group that the
    // model dropped leaves them only when no field is in it, a field that the model lacks stays.
    // The first row that cannot be written raises an error that names it, and the data set is left
    // as it was, so that nothing is sent.
    void descargarGruposAdic(const ListaClasificaciones &clasificaciones);
    void descargarCamposAdic(const ListaCampos &campos);
    // Each additional field of the "Tabla" kind in use (in a group, with a caption) gives its
    // caption to the lookup table of its entity (tablaAdicional: the table of an entity number,
    // nullptr when it has none). The definitions are read first when they are not open.
    void setLookupNamesAdicionales(const std::function<VelaLookupDataSet *(int tipoEntidad)> &tablaAdicional);

    // Confidentiality levels: true when the catalogue holds a level (read first when needed).
    bool hayNivel0();
    // The levels, one "code=description" line each, in the catalogue's order.
    QStringList valoresConfidencialidad();

private:
    void instalaDispositivos();
    void instalaCarruseles();
    void instalaAdicionales();
    void instalaNivel0();

    ContextoSistema m_contexto;
    VelaLookupDataSet m_empresas;
    VelaClientDataSet m_dispositivos;
    VelaClientDataSet m_disponibles;
    VelaClientDataSet m_asignados;
    VelaLookupDataSet m_carruseles;
    VelaClientDataSet m_carruselesInfo;
    VelaLookupDataSet m_gruposAdic;
    VelaClientDataSet m_camposAdic;
    VelaLookupDataSet m_nivel0;
    int m_siguienteOrden = 1;
    QList<std::pair<QString, int>> m_porAsignar;
};

} // namespace cardo
