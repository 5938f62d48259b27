#include "FakeServerDemoData.h"

// Everyone logs in to company "demo" with password "1234". Ana (user name
// "operador") manages timesheets and records for everyone; Bruno, Carla and
// Diego record for themselves (Diego has neither picture nor job resource yet,
// so the terminal asks to link one); Elisa does not record time, so the
// terminal refuses her. When the server starts, one operation is in setup, one
// in production and one in downtime, so every colour of the cards shows: the
// operators, Ana's job resources and the operations on Centro de usinagem 01.

const TDemoData& DemoData()
{
    static const TDemoData data{
        .TenantId = "demo",
        .Password = "1234",
        .JobTypes =
            {
                {1, "Torneamento"},
                {2, "Fresagem"},
                {3, "Soldagem"},
                {4, "Montagem"},
                {5, "Pintura"},
            },
        .JobResources =
            {
                // Id, name, main job type, other job types, inactive, picture colour
                {1, "Torno CNC 01", 1, {}, false, qRgb(0x1E, 0x88, 0xE5)},
                {2, "Torno CNC 02", 1, {}, false, qRgb(0x39, 0x49, 0xAB)},
                {3, "Centro de usinagem 01", 2, {1}, false, qRgb(0x00, 0x89, 0x7B)},
                {4, "Solda MIG 01", 3, {}, false, qRgb(0xF4, 0x51, 0x1E)},
                {5, "Bancada de montagem 01", 4, {5}, false, 0},
                {6, "Cabine de pintura 01", 5, {}, true, qRgb(0x8E, 0x24, 0xAA)},
            },
        .Employees =
            {
                // Id, slug, first, last and nick name, e-mail, user name, token,
                // manages, executes, avatar colour, linked job resources
                {1,
                 "ana-souza",
                 "Ana",
                 "Souza",
                 "Aninha",
                 "ana.souza@fabora.example",
                 "operador",
                 "demo-ana",
                 true,
                 true,
                 qRgb(0xD8, 0x1B, 0x60),
                 {1, 2, 3, 4, 5}},
                {2,
                 "bruno-lima",
                 "Bruno",
                 "Lima",
                 "Bruninho",
                 "bruno.lima@fabora.example",
                 "bruno",
                 "demo-bruno",
                 false,
                 true,
                 qRgb(0x6D, 0x4C, 0x41),
                 {1, 2}},
                {3,
                 "carla-mendes",
                 "Carla",
                 "Mendes",
                 "Cacá",
                 "carla.mendes@fabora.example",
                 "carla",
                 "demo-carla",
                 false,
                 true,
                 qRgb(0x43, 0xA0, 0x47),
                 {3, 4, 5}},
                {4,
                 "diego-rocha",
                 "Diego",
                 "Rocha",
                 "",
                 "diego.rocha@fabora.example",
                 "diego",
                 "demo-diego",
                 false,
                 true,
                 0,
                 {}},
                {5,
                 "elisa-prado",
                 "Elisa",
                 "Prado",
                 "Lis",
                 "elisa.prado@fabora.example",
                 "elisa",
                 "demo-elisa",
                 false,
                 false,
                 qRgb(0xFB, 0x8C, 0x00),
                 {}},
            },
        .ProdOrds =
            {
                // Id, slug, title, quantity, delivery in days
                {1001, "op-1001", "Pedido Metalúrgica Alfa", 20, 7},
                {1002, "op-1002", "Pedido Beta Máquinas", 5, 14},
                {1003, "op-1003", "Pedido Gama Implementos", 50, 3},
                {1004, "op-1004", "Pedido Delta Usinagem", 12, 10},
            },
        .ProdOrdItems =
            {
                // Id, slug, order, code, title, quantity per order unit
                {10011, "op-1001-001", 1001, 1, "Eixo de transmissão", 1},
                {10012, "op-1001-002", 1001, 2, "Engrenagem Z40", 2},
                {10021, "op-1002-001", 1002, 1, "Flange DN100", 4},
                {10031, "op-1003-001", 1003, 1, "Suporte soldado", 1},
                {10041, "op-1004-001", 1004, 1, "Bucha de bronze", 2},
            },
        .Operations =
            {
                // Id, slug, item, sequence, job type, seconds per unit, setup seconds
                {501, "op-1001-001-10", 10011, 10, 1, 300, 900},
                {502, "op-1001-001-20", 10011, 20, 2, 180, 600},
                {503, "op-1001-002-10", 10012, 10, 2, 240, 1200},
                {504, "op-1001-002-20", 10012, 20, 4, 60, 0},
                {505, "op-1002-001-10", 10021, 10, 1, 420, 1800},
                {506, "op-1002-001-20", 10021, 20, 5, 90, 300},
                {507, "op-1003-001-10", 10031, 10, 3, 600, 600},
                {508, "op-1003-001-20", 10031, 20, 4, 120, 0},
                {509, "op-1003-001-30", 10031, 30, 5, 150, 300},
                {510, "op-1004-001-10", 10041, 10, 1, 240, 600},
                {511, "op-1004-001-20", 10041, 20, 2, 150, 300},
            },
        .JobDowntimes =
            {
                // Id, slug, title, description, inactive
                {1, "manutencao-corretiva", "Manutenção corretiva",
                 "Quebra ou falha do equipamento durante a operação", false},
                {2, "falta-de-material", "Falta de material",
                 "Matéria-prima ou componente em falta no posto", false},
                {3, "troca-de-ferramenta", "Troca de ferramenta",
                 "Substituição de ferramenta gasta ou quebrada", false},
                {4, "aguardando-inspecao", "Aguardando inspeção",
                 "Peça retida à espera da liberação da qualidade", false},
                {5, "falta-de-energia", "Falta de energia",
                 "Queda ou oscilação no fornecimento de energia elétrica", false},
                {6, "setup-nao-previsto", "Setup não previsto",
                 "Troca de produto fora da programação", false},
                {7, "ajuste-de-programa-cnc", "Ajuste de programa CNC",
                 "Correção do programa da máquina durante a produção", false},
                {8, "reuniao-de-equipe", "Reunião de equipe",
                 "Parada para reunião ou treinamento no turno", true},
                {9, "limpeza-do-posto", "Limpeza do posto",
                 "Limpeza e organização do posto de trabalho", true},
            },
        .OpenTimesheets =
            {
                // operation, kind, employee, job resource, downtime reason, started minutes ago
                {501, TDemoTimesheetKind::Setup, 1, 1, 0, 25},
                {505, TDemoTimesheetKind::Production, 2, 2, 0, 70},
                {503, TDemoTimesheetKind::Downtime, 3, 3, 2, 12},
            },
    };
    return data;
}
