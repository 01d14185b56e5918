// The FRU information library: the record, its codings, the image writer,
// the image parser and the readable dump. It allocates nothing; it prints
// only through the dump, to the stream it is given; results are 0 or 3.
// Code outside the library includes this header and none of the others.
#ifndef CARDSTAMP_IPMI_IPMI_H
#define CARDSTAMP_IPMI_IPMI_H

#include "ipmi/checksum.h"
#include "ipmi/clock.h"
#include "ipmi/defaults.h"
#include "ipmi/dump.h"
#include "ipmi/field_read.h"
#include "ipmi/field_text.h"
#include "ipmi/field_write.h"
#include "ipmi/image_format.h"
#include "ipmi/multirecord_dump.h"
#include "ipmi/names.h"
#include "ipmi/parser.h"
#include "ipmi/record.h"
#include "ipmi/writer.h"

#endif
