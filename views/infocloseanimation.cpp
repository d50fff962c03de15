/*
 * Switches its own object off when the closing transition calls done().
 */
#include "views/infocloseanimation.h"

#include "platform/content/reflection.h"

void infocloseanimation::describe(bq::class_builder<infocloseanimation>& b) { BQ_OP(b, done); }

void infocloseanimation::done() { object().set_active(false); }
