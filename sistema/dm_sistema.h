#pragma once

#include "settings/datos_sistema.h"
#include "settings/lista_campos.h"
#include "settings/lista_clasificaciones.h"
#include "sistema/dm_base_sistema.h"

namespace cardo {

// The system data module of the full system: the core administration data of DmBaseSistema and
// the system data that the company settings pages work on (DatosSistema, composed here and handed
// to those pages by reference), with the model of the open company's additional employee fields,
// the log of pending punches and the terminals. Main thread only.
class DmSistema final : public DmBaseSistema
{
public:
    static constexpr int kEntidadTerminalesPoll = 81;
    static constexpr int kEntidadDispositivos = 311;
    static constexpr int kEntidadTerminales = 330;

    DmSistema(ContextoAdministracion contexto, ContextoSistema datos);

    DatosSistema &datos() { return m_datos; }
    ListaCampos &camposAdic() { return m_camposAdic; }
    ListaClasificaciones &clasificaciones() { return m_clasificaciones; }
    VelaClientDataSet &cdsPoll() { return m_poll; }
    VelaLookupDataSet &cdsTerminales() { return m_terminales; }

    void notifyDataChange(const std::vector<int> &entidades) override;

    // ---- Rights on the additional-data groups ----
    // The number of a node of the additional-data tree is 9999 plus its row's key, or 9999 alone
    // for a group without a stored row.
    static constexpr int kBaseAdicionales = 9999;
    VelaClientDataSet &cdsAdicionalesAccesos() { return m_adicionalesAccesos; }
    VelaClientDataSet *getcdsAccesos() override;
    // Loads the rights of the current group on the additional groups in the current company.
    void conectaAccesosAdicionales();
    // Gives the current group a row for every additional group that lacks one.
    void grabaBaseAdicionales();
    qint16 buscaDerechoAdicionales(int posicion);
    void grabaDerecho(int posicion, qint16 derecho, const QStringList &ruta, const TextoBitacora &texto,
                      const QString &codigo = {}) override;

    // ---- Additional fields ----
    // Reads the definitions again and rebuilds the module's model with the logged user's rights.
    void leeAdicionales();
    // The caption of the additional field bound to a lookup entity; empty when none is.
    QString getNameTabAdic(int entidad) const;
    // The defaults of the additional fields in a new record: flags "N" when their default is
    // blank, dates from their "dd/mm/yyyy" default, other kinds their default text. A field
    // without a group is left alone; a record without a field's column raises its error.
    void asignaAdicionalesDefault(ClientDataSet &registro) const;
    // The additional-field groups as the configuration edits them: the server gives every group
    // to a session that holds the fields' configuration right, whatever group it is; the
    // caller's company record goes unchanged.
    void conectaGrupoAdAdmin(const OleVariant &empresa);

private:
    DatosSistema m_datos;
    ListaCampos m_camposAdic;
    ListaClasificaciones m_clasificaciones;
    bool localizaDerechoAdicional(int posicion);
    VelaClientDataSet m_adicionalesAccesos;
    VelaClientDataSet m_poll;
    VelaLookupDataSet m_terminales;
};

} // namespace cardo
