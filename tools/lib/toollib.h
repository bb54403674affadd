// The writers and readers of the data tools, shared with the tests.
#pragma once
