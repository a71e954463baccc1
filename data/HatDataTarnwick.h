/*
 * An empty subclass of ShopDataTarnwick: a distinct type with no added members.
 */
#pragma once
#include "data/ShopDataTarnwick.h"

class HatDataTarnwick : public ShopDataTarnwick {};
