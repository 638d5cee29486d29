#include "shell/formas_imss.h"

#include "imss/dm_imss.h"
#include "imss/widgets/edit_imss_datos_tot.h"
#include "imss/widgets/imss_consultas.h"
#include "imss/widgets/imss_datos_tot.h"
#include "shell/cardo_shell.h"
#include "shell/data_modules.h"

namespace cardo {

void registraFormasImss(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio,
                        std::function<void()> refrescaIMSS)
{
    DmIMSS &imss = dm.imss();
    imss.contexto().avisaCambio = std::move(avisaCambio);
    imss.contexto().refrescaIMSS = std::move(refrescaIMSS);
    instalaDialogosImss(imss);
    CardoShell::registraForma(ImssDatosTot::clase(), [&imss](QWidget *owner) -> BaseConsulta * {
        return new ImssDatosTot(imss, owner);
    });
    for (const ConsultaImssInfo &info : ImssConsulta::consultas()) {
        CardoShell::registraForma(
            QString::fromLatin1(info.clase),
            [&imss, &info](QWidget *owner) -> BaseConsulta * { return new ImssConsulta(imss, info, owner); });
    }
}

void liberaFormasImss()
{
    liberaDialogosImss();
}

} // namespace cardo
