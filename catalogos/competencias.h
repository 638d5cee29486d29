#pragma once

#include "foundation/date_time.h"

#include <QString>

#include <functional>
#include <vector>

namespace cardo {

class ClientDataSet;
class DmCatalogos;
class VelaClientDataSet;
class VelaLookupDataSet;

// What the competencies keep in the catalogs module: the reference date of the revision check
// and the session's hooks (the shell installs them; the tests give their own).
struct EstadoCompetencias
{
    // A new revision must start after this date (the empty date: any date after 30/12/1899).
    DateTime fechaUltRevComp;
    std::function<void(const std::vector<int> &entidades)> setDataChange;
    // The logged user's number, and a user's name by number.
    std::function<int()> usuario;
    std::function<QString(int usuario)> nombreUsuario;
    // The current date and time; unset: the clock's.
    std::function<DateTime()> ahora;
    // The competency types and the group types of the lookup tables; nullptr when not there.
    std::function<VelaLookupDataSet *()> tiposCompetencia;
    std::function<VelaLookupDataSet *()> tiposGrupo;
    // Flags the employees' skills matrix to be fetched again (the competency matrix changed).
    std::function<void()> marcaMatrizHabilidades;
};

// Competencies with their levels, courses and revisions, and competency groups with their
// revisions: each master and its details come in one call and go in one call.
class CompetenciasCatalogos final
{
public:
    static constexpr int kDerechoCompetencias = 678;
    static constexpr int kDerechoGrupos = 677;
    static constexpr int kDerechoMatriz = 682;

    static EstadoCompetencias &estado(DmCatalogos &dm);

    // The start date of the latest revision (the latest start date, whatever the order of the
    // rows) of the current competency or group; the empty date when it has none. The revisions
    // stay filtered to it.
    static DateTime ultimaRevisionCompetencia(DmCatalogos &dm);
    static DateTime ultimaRevisionPerfil(DmCatalogos &dm);
    // The level the current group requires of the competency (0 and no description when the
    // group's matrix has no row for it).
    static int nivelRequeridoCompetencia(DmCatalogos &dm, const QString &competencia, QString &descripcion);
    // "S" shows "Sí", blank shows nothing, anything else "No".
    static QString activoTexto(const QString &valor);
};

} // namespace cardo
