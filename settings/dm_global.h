#pragma once

#include "server_api/global/api_cliente_global.h"
#include "settings/dm_base_global.h"
#include "settings/emp_default.h"

#include <functional>

namespace cardo {

// The company's global settings object: the settings of DmBaseGlobal kept with the server's
// global settings module, and what the program derives from them (org-level names, the cost
// level, the defaults of new employees). Every call passes the session's company record, which
// the owner hands in as a function so that a change of company needs no new object.
class DmGlobal final : public DmBaseGlobal
{
public:
    using FuenteEmpresa = std::function<OleVariant()>;

    DmGlobal(const APIClienteGlobal &servidor, FuenteEmpresa empresa);

    // The attendance limit date as the server gives it.
    OleVariant getFechaLimite();
    // True when the server accepts the date.
    bool setFechaLimite(DateTime dGlobal);
    // Sends the descriptions of the global variables (a matrix of code and description rows);
    // the server's error count is not examined.
    void procesaDescripcionesGV(const OleVariant &aGlobalDescripciones);

    // The trimmed name of org level 1 to 12; empty for any other index.
    QString nombreNivel(int index) const;
    // The count of consecutive named levels from level 1, at most 9.
    int numNiveles() const;
    // The caption of a programming-criterion setting: "Nivel", "Clasificación", "Turno" or the
    // name of the org level the value names.
    QString getDescNivelProg(int iGlobalNivel) const;
    // "CB_NIVEL" and the cost-allocation level.
    QString nivelCosteo() const;
    // The name of the cost-allocation level, kept from the first time it is found.
    QString nombreCosteo();
    EmpDefault getEmpDefault() const;

protected:
    OleVariant getGlobales() override;
    void grabaGlobales(const OleVariant &delta, bool lActualizaDiccion, int &errorCount) override;
    OleVariant getDescripcionesGV() override;
    void grabaDescripcionesGV(const OleVariant &delta, bool lActualizaDiccion, int &errorCount) override;

private:
    const APIClienteGlobal &m_servidor;
    FuenteEmpresa m_empresa;
    // The settings' last reply: the same reply again is not decoded again.
    APIClienteGlobal::GlobalesLeidos m_leidos;
    QString m_nombreCosteo;
};

} // namespace cardo
