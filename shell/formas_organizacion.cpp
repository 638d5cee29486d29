#include "shell/formas_organizacion.h"

#include "organizacion/dm_conteo.h"
#include "organizacion/widgets/conteo.h"
#include "organizacion/widgets/edit_conteo.h"
#include "organizacion/widgets/global_conteo.h"
#include "session/dm_cliente.h"
#include "settings/dm_global.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"
#include "ui/core/modal_script.h"

#include <QPointer>

#include <memory>

namespace cardo {

namespace {

// The budget editor lives as long as the headcount module whose hook holds it: it is freed with
// the module (or when the program quits first), never left over data sets that are gone.
struct EditorConteoForma final
{
    QPointer<EditConteo> forma;
    EditorConteoForma() = default;
    EditorConteoForma(const EditorConteoForma &) = delete;
    EditorConteoForma &operator=(const EditorConteoForma &) = delete;
    ~EditorConteoForma() { delete forma.data(); }
};

} // namespace

void registraFormasOrganizacion(DataModules &dm)
{
    CardoShell::registraForma(
        Conteo::clase(), [&dm](QWidget *owner) -> BaseConsulta * { return new Conteo(dm.conteo(), owner); });
    ContextoConteo &c = dm.conteo().contexto();
    c.abreConfiguracion = [&dm] {
        GlobalConteo pagina(
            dm.global(),
            [&dm](int indice, int bit) { return dm.cliente().derechos().tieneDerecho(indice, bit); },
            dm.conteo(), dm.global().numNiveles(),
            [&dm](int nivel) { return dm.global().nombreNivel(nivel); });
        ejecutaModal(pagina);
        return pagina.lastAction() == BaseGlobal::kGuardado;
    };
    c.abreEdicion = [&dm, editor = std::make_shared<EditorConteoForma>()] {
        if (editor->forma.isNull()) {
            editor->forma = new EditConteo(dm.conteo(), [&dm] { return dm.conteo().getGlobalConteo(); });
            registraFormaDeAplicacion(editor->forma.data());
        }
        ejecutaModal(*editor->forma);
    };
}

} // namespace cardo
