#include "course/course_classes.h"

#include "course/a1_225.h"
#include "course/abde_277.h"
#include "course/aresp_2_291.h"
#include "course/bresp_2_292.h"
#include "course/clipmascosasespcopy_5.h"
#include "course/course_menu.h"
#include "course/d6resp_62.h"
#include "course/eresp_160.h"
#include "course/esp1_17.h"
#include "course/esp2_51.h"
#include "course/esp3_76.h"
#include "course/esp4_100.h"
#include "course/esp5_126.h"
#include "course/espinstr_1_18.h"
#include "course/espmuestra1_20.h"
#include "course/espmuestra2_53.h"
#include "course/espmuestra3_78.h"
#include "course/gresp_2_288.h"
#include "platform/class_registry.h"

namespace rs {

void registerCourseClasses(ClassRegistry& registry) {
  registry.add<CourseMenu>("CourseMenu");

  registry.add<ESP1_17>("ESP1_17");
  registry.add<ESP2_51>("ESP2_51");
  registry.add<ESP3_76>("ESP3_76");
  registry.add<ESP4_100>("ESP4_100");
  registry.add<ESP5_126>("ESP5_126");

  registry.add<A1_225>("A1_225");
  registry.add<ABDE_277>("ABDE_277");
  registry.add<ARESP_2_291>("ARESP_2_291");
  registry.add<BRESP_2_292>("BRESP_2_292");
  registry.add<D6RESP_62>("D6RESP_62");
  registry.add<ERESP_160>("ERESP_160");
  registry.add<GRESP_2_288>("GRESP_2_288");

  registry.add<ESPINSTR_1_18>("ESPINSTR_1_18");
  registry.add<ESPMUESTRA1_20>("ESPMUESTRA1_20");
  registry.add<ESPMUESTRA2_53>("ESPMUESTRA2_53");
  registry.add<ESPMUESTRA3_78>("ESPMUESTRA3_78");
  registry.add<CLIPMASCOSASESPcopy_5>("CLIPMASCOSASESPcopy_5");
}

}  // namespace rs
